/*
 * Supplies the lookups the forms share for text, the campaign and its engine; each throws
 * support::Failure when what it needs is absent, instead of returning null.
 */
#include "dialogs/framework/form_support.hpp"

#include "support/failure.hpp"

namespace dialogs::form {

std::string text(const shell::MainWindowServices* main_window, const std::string& class_name, std::string_view key) {
    if (!main_window) throw support::Failure(class_name + " has no main window");
    return main_window->localized_text(key);
}

model::Ref<model::CAMPAIGN> campaign(DialogContext& context) {
    // Fetched anew on every call, so each use sees whatever is open at that moment.
    model::Ref<model::CAMPAIGN> c(context.open.campaign());
    if (!c) throw support::Failure("no campaign is open");
    return c;
}

engine::GAME& game(DialogContext& context) {
    engine::GAME* g = context.open.game();
    if (!g) throw support::Failure("no campaign is open");
    return *g;
}

}  // namespace dialogs::form
