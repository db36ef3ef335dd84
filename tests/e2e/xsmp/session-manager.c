// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A session manager for one test, as a desktop's is for its programs (X11's
// session management protocol, XSMP). It prints the value for
// SESSION_MANAGER on its first line, then a line for each event:
// "registered", "done", "closed". A line "end" on its input asks every
// program in the session to save itself for the session's end, as logging
// off does; the end of its input ends it. No client of the protocol's
// manager side comes with Debian (xsm asks by its window only).
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { MaxConnections = 16 };

static IceConn g_connections[MaxConnections];
static int g_connectionCount;
static SmsConn g_clients[MaxConnections];
static int g_clientCount;

static volatile sig_atomic_t g_stop;

static void onSignal(int signum)
{
    (void)signum;
    g_stop = 1;
}

static void say(const char *line)
{
    printf("%s\n", line);
    fflush(stdout);
}

static Status registerClient(SmsConn client, SmPointer data, char *previousId)
{
    (void)data;
    free(previousId);
    char *id = SmsGenerateClientID(client);
    if (!id || !SmsRegisterClientReply(client, id)) {
        free(id);
        return 0;
    }
    free(id);
    if (g_clientCount < MaxConnections)
        g_clients[g_clientCount++] = client;
    say("registered");
    return 1;
}

static void forget(SmsConn client)
{
    for (int i = 0; i < g_clientCount; ++i)
        if (g_clients[i] == client)
            g_clients[i] = g_clients[--g_clientCount];
}

static void interactRequest(SmsConn client, SmPointer data, int dialogType)
{
    (void)data;
    (void)dialogType;
    SmsInteract(client); // granted: what the program does with it is the test's question
}

static void interactDone(SmsConn client, SmPointer data, Bool cancelShutdown)
{
    (void)client;
    (void)data;
    if (cancelShutdown)
        say("cancelled");
}

static void saveYourselfRequest(SmsConn client, SmPointer data, int saveType, Bool shutdown, int interactStyle,
                                Bool fast, Bool global)
{
    (void)client, (void)data, (void)saveType, (void)shutdown, (void)interactStyle, (void)fast, (void)global;
}

static void saveYourselfPhase2Request(SmsConn client, SmPointer data)
{
    (void)data;
    SmsSaveYourselfPhase2(client);
}

static void saveYourselfDone(SmsConn client, SmPointer data, Bool success)
{
    (void)data;
    say(success ? "done" : "done, failed");
    SmsDie(client); // the session ends: every program is told to go
}

static void closeConnection(SmsConn client, SmPointer data, int count, char **reasons)
{
    (void)data;
    SmFreeReasons(count, reasons);
    forget(client);
    SmsCleanUp(client);
    say("closed");
}

static void setProperties(SmsConn client, SmPointer data, int count, SmProp **properties)
{
    (void)client, (void)data;
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    free(properties);
}

static void deleteProperties(SmsConn client, SmPointer data, int count, char **names)
{
    (void)client, (void)data;
    for (int i = 0; i < count; ++i)
        free(names[i]);
    free(names);
}

static void getProperties(SmsConn client, SmPointer data)
{
    (void)data;
    SmsReturnProperties(client, 0, NULL);
}

static Status newClient(SmsConn client, SmPointer managerData, unsigned long *mask, SmsCallbacks *callbacks,
                        char **failureReason)
{
    (void)client, (void)managerData, (void)failureReason;
    memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask
            | SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask
            | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask
            | SmsGetPropertiesProcMask;
    return 1;
}

// Only programs of this machine's user reach the socket; no cookie needed.
static Bool anyHost(char *hostname)
{
    (void)hostname;
    return True;
}

// A program that goes away without a word is noted, not the end of the
// manager (ICE's own handler would exit).
static void connectionLost(IceConn connection) { (void)connection; }

// libICE's switch for the transports it listens on, as desktop session
// managers use it: the local socket only, no TCP port.
extern int _IceTransNoListen(const char *protocol);

int main(void)
{
    char error[256];
    if (!SmsInitialize("klopfomat-test", "1", newClient, NULL, anyHost, sizeof error, error)) {
        fprintf(stderr, "session-manager: %s\n", error);
        return 1;
    }
    IceSetIOErrorHandler(connectionLost);
    _IceTransNoListen("tcp");
    _IceTransNoListen("inet");
    _IceTransNoListen("inet6");
    int listenerCount = 0;
    IceListenObj *listeners = NULL;
    if (!IceListenForConnections(&listenerCount, &listeners, sizeof error, error)) {
        fprintf(stderr, "session-manager: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenerCount; ++i)
        IceSetHostBasedAuthProc(listeners[i], anyHost);
    char *ids = IceComposeNetworkIdList(listenerCount, listeners);
    say(ids);
    free(ids);

    // Ended by a signal, it still removes its socket (the loop below ends).
    signal(SIGTERM, onSignal);
    signal(SIGINT, onSignal);
    signal(SIGPIPE, SIG_IGN);
    while (!g_stop) {
        struct pollfd fds[1 + 2 * MaxConnections];
        int n = 0;
        fds[n++] = (struct pollfd){.fd = STDIN_FILENO, .events = POLLIN};
        for (int i = 0; i < listenerCount && i < MaxConnections; ++i)
            fds[n++] = (struct pollfd){.fd = IceGetListenConnectionNumber(listeners[i]), .events = POLLIN};
        const int firstConnection = n;
        for (int i = 0; i < g_connectionCount; ++i)
            fds[n++] = (struct pollfd){.fd = IceConnectionNumber(g_connections[i]), .events = POLLIN};
        if (poll(fds, n, -1) < 0)
            continue;
        if (fds[0].revents) {
            char line[64];
            if (!fgets(line, sizeof line, stdin))
                break;
            if (strcmp(line, "end\n") == 0)
                for (int i = 0; i < g_clientCount; ++i)
                    SmsSaveYourself(g_clients[i], SmSaveBoth, True, SmInteractStyleAny, False);
        }
        for (int i = 1; i < firstConnection; ++i) {
            if (!(fds[i].revents & POLLIN))
                continue;
            IceAcceptStatus status;
            IceConn connection = IceAcceptConnection(listeners[i - 1], &status);
            if (!connection || status != IceAcceptSuccess)
                continue;
            while (IceConnectionStatus(connection) == IceConnectPending)
                if (IceProcessMessages(connection, NULL, NULL) == IceProcessMessagesIOError)
                    break;
            if (IceConnectionStatus(connection) == IceConnectAccepted && g_connectionCount < MaxConnections)
                g_connections[g_connectionCount++] = connection;
            else
                IceCloseConnection(connection);
        }
        for (int i = firstConnection; i < n; ++i) {
            if (!fds[i].revents)
                continue;
            IceConn connection = g_connections[i - firstConnection];
            if (IceProcessMessages(connection, NULL, NULL) == IceProcessMessagesIOError) {
                for (int c = 0; c < g_clientCount; ++c)
                    if (SmsGetIceConnection(g_clients[c]) == connection) {
                        SmsConn gone = g_clients[c];
                        forget(gone);
                        SmsCleanUp(gone);
                        say("gone"); // without a word to the manager
                        break;
                    }
                IceSetShutdownNegotiation(connection, False);
                IceCloseConnection(connection);
                g_connections[i - firstConnection] = NULL;
            }
        }
        int kept = 0;
        for (int i = 0; i < g_connectionCount; ++i)
            if (g_connections[i])
                g_connections[kept++] = g_connections[i];
        g_connectionCount = kept;
    }
    IceFreeListenObjs(listenerCount, listeners);
    return 0;
}
