// A panel of a form: one group of controls of the template (a frame and what
// it holds) with its fields, the refresh of what it shows and its checks. A
// form with many groups is a short composition of panels: each panel binds
// its spinners, check boxes and rules through the form when it is made, and
// the form calls the panels' refreshes in the order the dialog needs.
//
// A panel reaches the form's controls, texts, campaign, warnings and guard
// through the helpers below, so it reads like a part of the form.
//
// Where a form hands notifications to the first branch that takes them (the
// country data dialog does), a panel lists its branches as routes: the
// controls they answer, an optional condition, and the handler.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/framework/dialog_form.hpp"

namespace dialogs {

struct PanelRoute {
    std::vector<int> controls;
    // None: always.
    std::function<bool(const platform::Control&)> condition;
    std::function<void(platform::Control&)> handler;

    bool takes(const platform::Control& control) const;
};

class FormPanel {
public:
    explicit FormPanel(DialogForm& form) : form_(form) {}
    virtual ~FormPanel() = default;
    FormPanel(const FormPanel&) = delete;
    FormPanel& operator=(const FormPanel&) = delete;

    const std::vector<PanelRoute>& routes() const { return routes_; }

protected:
    DialogForm& form() const { return form_; }
    template <class T>
    T& control(int id) const {
        return form_.template control<T>(id);
    }
    std::string text(std::string_view key) const { return form_.text(key); }
    model::Ref<model::CAMPAIGN> campaign() const { return form_.campaign(); }
    engine::GAME& game() const { return form_.game(); }
    DialogContext& context() const { return form_.context(); }
    shell::MainWindowServices* main_window() const { return form_.main_window(); }
    void warn(std::string_view warning_key) const { form_.warn(warning_key); }
    // Runs the form's notification branch for a control, as a user's change
    // would.
    void notify(platform::Control& control, int code = 0) const { form_.notify(control, code); }

    Spinners& spinners() const { return form_.spinners(); }
    void on_notify(int control_id, std::function<void(int code)> handler) const {
        form_.on_notify(control_id, std::move(handler));
    }
    void add_check(CheckField field) const { form_.add_check(std::move(field)); }
    void add_rule(ValidationRule rule, RuleOptions options = {}) const {
        form_.add_rule(std::move(rule), std::move(options));
    }
    void route(std::vector<int> controls, std::function<void(platform::Control&)> handler,
               std::function<bool(const platform::Control&)> condition = {}) {
        routes_.push_back({std::move(controls), std::move(condition), std::move(handler)});
    }

    template <class Body>
    void guarded(std::string_view operation, Body&& body) const {
        form_.guarded(operation, std::forward<Body>(body));
    }

private:
    DialogForm& form_;
    std::vector<PanelRoute> routes_;
};

}  // namespace dialogs
