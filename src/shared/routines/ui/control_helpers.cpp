#include "shared/routines/ui/control_helpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "platform/dataset/client_dataset.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"

namespace tavil::shared {

bool FocaControle(QWidget *controle)
{
    if (!controle || !controle->isVisible() || !controle->isEnabled() || !controle->window()->isVisible())
        return false;
    if (controle->focusPolicy() == Qt::NoFocus)
        return false;
    controle->setFocus(Qt::OtherFocusReason);
    return true;
}

bool SelecionaItemComboBanco(QComboBox *combo, const QString &texto, platform::dataset::DataSource *fonte,
                             const QString &campo)
{
    if (!combo)
        return false;
    const QString procurado = texto.trimmed().toUpper();
    int indice = -1;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).trimmed().toUpper() == procurado) {
            indice = i;
            break;
        }
    }
    const QString escolhido = indice >= 0 ? combo->itemText(indice) : QString();

    if (fonte && fonte->dataSet() && !campo.isEmpty()) {
        platform::dataset::ClientDataSet &dados = *fonte->dataSet();
        const auto estado = dados.state();
        if (estado == platform::dataset::DataSetState::Edit ||
            estado == platform::dataset::DataSetState::Insert)
            dados.fieldByName(campo).setAsString(escolhido);
    }

    combo->setCurrentIndex(indice);
    if (combo->isEditable())
        combo->setEditText(escolhido);
    return indice >= 0;
}

} // namespace tavil::shared
