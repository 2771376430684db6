/*
 * Collects a module's display settings for dataset fields and later writes them onto the fields.
 * DefineTag and DefineAdicionais fill two hashes that Ajusta and AplicaFormatos read without
 * changing, so the definitions must be made before the settings are applied. Ajusta ends by
 * applying the masks of the main set; the masks of the items need a separate AplicaFormatos call.
 * A field name that the dataset lacks is skipped.
 */
#include "backoffice/browse/campos_modulo_browse.h"

#include "platform/dataset/field.h"
#include "shared/routines/browse/legendas_colunas.h"
#include "shared/routines/text/numbers.h"

namespace tavil::backoffice {

TCamposModuloBrowse::TCamposModuloBrowse(const QString &modulo) : m_modulo(modulo) {}

void TCamposModuloBrowse::DefineTag(const QString &campo, int tag)
{
    m_tags.insert(campo, tag);
}

void TCamposModuloBrowse::defineAdicional(const QString &campo, const QString &legenda)
{
    if (legenda.isEmpty())
        m_tags.insert(campo, 1);
    else
        m_rotulos.insert(campo, legenda);
}

void TCamposModuloBrowse::DefineAdicionais(const ContextoBrowse &ctx)
{
    // For a module other than these three nothing is recorded, so its ADICIONAL1 and ADICIONAL2
    // get neither tag nor caption here.
    if (m_modulo == QLatin1String("CLIENTES")) {
        defineAdicional(QStringLiteral("ADICIONAL1"), ctx.sCampoAdicionalCliente1);
        defineAdicional(QStringLiteral("ADICIONAL2"), ctx.sCampoAdicionalCliente2);
    } else if (m_modulo == QLatin1String("FORNECEDORES")) {
        defineAdicional(QStringLiteral("ADICIONAL1"), ctx.sCampoAdicionalFornecedor1);
        defineAdicional(QStringLiteral("ADICIONAL2"), ctx.sCampoAdicionalFornecedor2);
    } else if (m_modulo == QLatin1String("ESTOQUE")) {
        defineAdicional(QStringLiteral("ADICIONAL1"), ctx.sCampoAdicionalEstoque1);
        defineAdicional(QStringLiteral("ADICIONAL2"), ctx.sCampoAdicionalEstoque2);
    }
}

void TCamposModuloBrowse::AplicaFormatos(ConjuntoBrowse conjunto,
                                         platform::dataset::ClientDataSet &dados) const
{
    for (const FormatoValor &f : FormatosValoresModulo(m_modulo, shared::sFormatoPreco, shared::sFormatoQtde))
        if (f.conjunto == conjunto)
            if (platform::dataset::Field *campo = dados.findField(f.campo))
                campo->setDisplayFormat(f.mascara);
    // A column without a defined tag reads as 0 from the hash and is therefore shown; tag 1 hides
    // it.
    if (conjunto == ConjuntoBrowse::Itens)
        if (platform::dataset::Field *f = dados.findField(QStringLiteral("DESCR_TAB_PRECO")))
            f->setVisible(m_tags.value(QStringLiteral("DESCR_TAB_PRECO")) != 1);
}

void TCamposModuloBrowse::Ajusta(platform::dataset::ClientDataSet &dados) const
{
    // Tag 0 also makes the field visible again; other values are just stored on the field, and
    // nothing in this loop hides it.
    for (auto it = m_tags.constBegin(); it != m_tags.constEnd(); ++it)
        if (platform::dataset::Field *f = dados.findField(it.key())) {
            f->setTag(it.value());
            if (it.value() == 0)
                f->setVisible(true);
        }
    // every column's caption from the dictionary; the settings name the extra fields
    for (int i = 0; i < dados.fieldCount(); ++i) {
        platform::dataset::Field &f = dados.field(i);
        const QString legenda = shared::LegendaColuna(m_modulo, f.fieldName());
        if (!legenda.isEmpty())
            f.setDisplayLabel(legenda);
    }
    // Must run after the dictionary loop, or a dictionary caption for the same field would replace
    // the one from the settings.
    for (auto it = m_rotulos.constBegin(); it != m_rotulos.constEnd(); ++it)
        if (platform::dataset::Field *f = dados.findField(it.key()))
            f->setDisplayLabel(it.value());
    AplicaFormatos(ConjuntoBrowse::Principal, dados);
}

} // namespace tavil::backoffice
