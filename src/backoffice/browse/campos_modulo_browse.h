#pragma once

#include <QHash>
#include <QString>

#include "backoffice/browse/browse_filter.h"
#include "backoffice/browse/browse_opening.h"
#include "platform/dataset/client_dataset.h"

namespace tavil::backoffice {

// The browse list's fields as the module shows them: the tags the module sets on its fields (0 shows a
// field, 1 keeps it out of the list, other values the grid reads), the captions of the extra fields named
// by the settings, every other caption from the dictionary, and the value masks of each set of fields.
class TCamposModuloBrowse
{
public:
    explicit TCamposModuloBrowse(const QString &modulo);

    void DefineTag(const QString &campo, int tag);
    // The module's extra fields named by the settings (customers, suppliers, products): a field without a
    // caption stays hidden.
    void DefineAdicionais(const ContextoBrowse &contexto);
    // After each reload: the tags, the captions and the list's value masks on its fields.
    void Ajusta(platform::dataset::ClientDataSet &dados) const;
    // The value masks of the set on its fields; the items' price-table column follows its tag.
    void AplicaFormatos(ConjuntoBrowse conjunto, platform::dataset::ClientDataSet &dados) const;

private:
    void defineAdicional(const QString &campo, const QString &legenda);

    const QString m_modulo;
    QHash<QString, int> m_tags;
    QHash<QString, QString> m_rotulos;
};

} // namespace tavil::backoffice
