// SPDX-FileCopyrightText: 2026 The Klopfomat team <klopfomat@example.org>
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Owns the program's windows from their creation to the end of the process,
// as the application object does on the desktop the game was made for.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace formkit {

// A window with a creation handler derives from this and overrides it, so
// that the compiler holds the name: a renamed handler no longer overrides
// and the window no longer compiles.
class CreationHandler {
public:
    virtual void FormCreate(QObject *Sender) = 0;

protected:
    ~CreationHandler() = default;
};

// The application's main window: the first window a FormOwner created, while
// it lives; null before and after. The program's message boxes belong to it.
QWidget *mainForm();

class FormOwner {
public:
    FormOwner() = default;
    FormOwner(const FormOwner &) = delete;
    FormOwner &operator=(const FormOwner &) = delete;
    ~FormOwner() { destroyAll(); }

    // Creates a window of class Form into reference, handing its constructor
    // what it needs. The reference is set before the window's creation
    // handler, if it has one, runs. The window is not shown.
    template <typename Form, typename... Arguments>
    void createForm(Form *&reference, Arguments &&...arguments)
    {
        auto form = std::make_unique<Form>(std::forward<Arguments>(arguments)...);
        reference = form.get();
        if (m_forms.empty())
            setMainForm(reference);
        m_forms.push_back({std::move(form), [&reference] { reference = nullptr; }});
        if constexpr (std::is_base_of_v<CreationHandler, Form>)
            static_cast<CreationHandler &>(*reference).FormCreate(reference);
    }

    // Destroys the windows, the last created first, and clears their references.
    void destroyAll()
    {
        while (!m_forms.empty()) {
            if (m_forms.size() == 1)
                setMainForm(nullptr);
            m_forms.back().clearReference();
            m_forms.pop_back();
        }
    }

private:
    static void setMainForm(QWidget *form);

    struct OwnedForm {
        std::unique_ptr<QWidget> form;
        std::function<void()> clearReference;
    };
    std::vector<OwnedForm> m_forms;
};

} // namespace formkit
