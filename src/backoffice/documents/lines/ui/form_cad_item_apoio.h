// What the files of the line-item editor TFormCadItem share: the includes, the states, the small edits and
// the number and date readers.
#pragma once

#include "backoffice/documents/lines/ui/form_cad_item.h"

#include "backoffice/documents/lines/ui/aba_compra_cad_item.h"
#include "backoffice/documents/lines/ui/aba_controles_cad_item.h"
#include "backoffice/documents/lines/ui/aba_desoneracao_cad_item.h"
#include "backoffice/documents/lines/ui/aba_locais_cad_item.h"
#include "backoffice/documents/lines/ui/aba_lote_cad_item.h"
#include "backoffice/documents/lines/ui/aba_observacao_cad_item.h"
#include "backoffice/documents/lines/ui/aba_plano_contas_cad_item.h"
#include "backoffice/documents/lines/ui/aba_seriais_cad_item.h"
#include "backoffice/documents/lines/ui/aba_st_cad_item.h"
#include "backoffice/documents/lines/ui/impostos_manuais_cad_item.h"

#include <algorithm>

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/lines/consultas_item.h"
#include "backoffice/documents/lines/dataset_values.h"
#include "backoffice/documents/lines/item_checks.h"
#include "backoffice/documents/lines/item_fields.h"
#include "backoffice/documents/lines/item_host.h"
#include "backoffice/documents/lines/item_lots.h"
#include "backoffice/documents/lines/line_defaults.h"
#include "backoffice/documents/lines/ui/form_composicao.h"
#include "backoffice/documents/lines/wholesale.h"
#include "backoffice/registrations/tax/tabelas_fiscais.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/composition_records.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/settings/system_settings.h"
#include "shared/routines/system/price_check_program.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/discount_gate.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::items {

using platform::MessageKind;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;

// The product list's columns; the cost column only when the store shows costs on a sale.
QVector<platform::dataset::GridColumn> ColunasPesquisaProduto(bool comCusto);

namespace {

// The parent owns the edit, so nobody deletes it by hand. The name becomes the Qt object name, by
// which findChild can reach the edit later, so it should stay unique within the dialog.
inline QLineEdit *NovoEdit(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setMaxLength(18);
    return e;
}

// Reads a number typed the Brazilian way, with dots grouping thousands and a comma before the
// decimals: "1.234,56" becomes "1234.56" and is then parsed. A dot never counts as a decimal mark
// here, so "1.5" reads as 15. Pass `ok` where an empty or unreadable text must be told apart from
// a typed zero, since the returned value alone does not tell.
inline Currency LeNumero(const QString &texto, bool *ok = nullptr)
{
    Currency c;
    QString t = texto.trimmed();
    // The grouping dots have to go before the comma turns into a dot; in the other order the
    // decimal mark would be removed with them and "2,50" would read as 250.
    t.remove(u'.');
    t.replace(u',', u'.');
    const bool lido = !t.isEmpty() && Currency::tryParse(t, &c);
    if (ok)
        *ok = lido;
    return c;
}

// Writes no thousands separator, so the text fits the short edits and LeNumero reads it back:
// 1234.5 with two decimals gives "1234,50". The value passes through a double, which makes this a
// form for display and not for calculation.
inline QString Mostra(Currency c, int casas)
{
    return QString::number(c.toDouble(), 'f', casas).replace(u'.', u',');
}

// The kinds of a bound edit that are not a number of decimals.
constexpr int kTexto = -1;
// Both kinds are negative so that they cannot be mistaken for a count of decimals, which starts at
// 0. Test for them before handing `casas` to Mostra.
constexpr int kInteiro = -2;

} // namespace

namespace {
// A typed date "dd/mm/aaaa" (empty: null; unreadable: invalid).
inline std::optional<QDate> LeData(const QString &texto)
{
    // The result has three outcomes: no value for blank text, an invalid QDate for text that is
    // not a real date in this format (such as "31/02/2024"), and a valid date. A caller that
    // checks only for a value would let the invalid one through.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

// A lot date as it is left: empty passes; unreadable, or refused by `recusa` (its message), keeps the focus.
inline bool ConfereDataLote(QLineEdit *edit, const std::function<QString(QDate)> &recusa)
{
    const std::optional<QDate> d = LeData(edit->text());
    if (!d)
        return true;
    // `recusa` runs only on a valid date, so it need not test for one; it answers an empty string
    // to accept. A date such as "31/02/2024" gets the fixed message without reaching it.
    const QString erro = d->isValid() ? recusa(*d) : QStringLiteral("Data inválida");
    if (erro.isEmpty())
        return true;
    shared::MostraMensagem(erro, MessageKind::Information);
    edit->setFocus();
    return false;
}
} // namespace

} // namespace tavil::backoffice::items
