#include "ui/content/content_switches.h"

#include "core/app/general_settings.h"
#include "core/content/download_flags.h"
#include "ui/base/page_list.h"
#include "ui/engine/web_control.h"
#include "ui/pages/page.h"

namespace pelto::ui {

void ContentSwitches::apply(const core::GeneralSettings& settings)
{
    m_downloadFlags = core::DownloadFlagsFor(settings);
    for (TfrmPage* page : m_pages.pages()) {
        WebControl* control = page->WB();
        control->setDownloadOptions(m_downloadFlags);
        control->setFormsAutoComplete(settings.WebPageAutoComplete);
        if (settings.contentChanged && !control->LocationURL().isEmpty())
            control->Refresh();
    }
}

}  // namespace pelto::ui
