// Until the librarian page is built.

#include "ui/editor/roles/LibrarianSettings.h"
#include "ui/pages/PageFactories.h"
#include "ui/pages/standins/StandInPage.h"

std::unique_ptr<FrontPage> makeLibrarianPage(EditorContext&, GUI_LibrarianSettings&&) {
    return std::make_unique<StandInPage>(PageId::librarian, true);
}
