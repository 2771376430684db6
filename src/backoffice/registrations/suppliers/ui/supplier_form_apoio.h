// What the files of the supplier form share: the includes, the address kinds and states, and the small
// control builders.
#pragma once

#include "backoffice/registrations/suppliers/ui/supplier_form.h"

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "backoffice/registrations/customers/additional_address.h"
#include "backoffice/registrations/customers/customer_actions.h"
#include "backoffice/registrations/customers/ui/customer_dialogs.h"
#include "backoffice/registrations/customers/ui/customer_form.h"
#include "backoffice/registrations/registry_lookups/lookup_settings.h"
#include "backoffice/registrations/registry_lookups/registry_apply.h"
#include "backoffice/registrations/registry_lookups/ui/paid_data_query.h"
#include "backoffice/registrations/registry_lookups/ui/postal_code_dialog.h"
#include "backoffice/registrations/registry_lookups/ui/registry_lookup_dialog.h"
#include "backoffice/registrations/suppliers/listas_fornecedor.h"
#include "backoffice/registrations/suppliers/supplier_codes.h"
#include "backoffice/registrations/suppliers/supplier_copies.h"
#include "backoffice/registrations/suppliers/supplier_save.h"
#include "backoffice/registrations/suppliers/ui/supplier_product_dialog.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/browse/ui/browse_controls.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/controls/input_filters.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/finance/ui/credito_fornecedor_form.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/messaging/mail_client.h"
#include "shared/routines/registrations/address_by_postal_code.h"
#include "shared/routines/system/desktop_helpers.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/routines/ui/input_controls.h"

namespace tavil::backoffice {

using platform::MessageKind;

namespace cadastro_fornecedor {

// The street types and the states of the address lists, each after an empty entry.
const QStringList kTiposEndereco = QStringList{QString()} + TiposLogradouro();
// The supplier report that "Histórico" opens in history mode.
constexpr const char *kRelatorioFornecedor = "TformRelFornecedorFichaFast";
// The supplier module's number in the employees' rights.
constexpr int kModuloFornecedores = 2;

// Row 0 is the blank, and the form's state combos are filled from this same list, so an index
// found here is also the combo's row. ComboBoxUFExit relies on that when it turns indexOf into a
// current index.
const QStringList kUFs = QStringList{QString()} + SiglasUF();

// Hands back the same pointer with its own type, so a control can be created, named and stored in
// one expression. Style sheets and findChild see this name, not the name of the C++ member that
// holds the control.
template <typename W> W *nomeado(W *w, const char *nome)
{
    w->setObjectName(QLatin1String(nome));
    return w;
}

// A tamanho of 0 leaves Qt's own length limit, which suits fields that are read-only or get an
// input mask later. The parent owns the control.
inline QLineEdit *edit(QWidget *pai, const char *nome, int tamanho = 0)
{
    auto *e = nomeado(new QLineEdit(pai), nome);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

// Appends to the combo without clearing it, so a second call would add a second blank row. The
// blank carries the id 0, which lets callers read "nothing chosen" as currentData().toInt() == 0.
// The list is fetched before its first row is added, so a query that throws leaves just the blank.
inline void preenche(QComboBox *combo, const std::function<QList<TOpcaoCliente>()> &lista)
{
    combo->addItem(QString(), 0);
    try {
        for (const auto &o : lista())
            combo->addItem(o.descricao, o.id);
    } catch (const std::exception &) {
        // A list whose table is missing keeps its blank row.
    }
}

// Data that is not in the list, such as a key whose row no longer exists, falls back to row 0, the
// blank of a combo filled by preenche.
inline void seleciona(QComboBox *combo, const QVariant &dado)
{
    const int i = combo->findData(dado);
    combo->setCurrentIndex(i < 0 ? 0 : i);
}

// Starts with no rows and one column for each title. Clicks select whole rows and the last column
// takes the width left over.
inline QTableWidget *grade(QWidget *pai, const char *nome, const QStringList &titulos)
{
    auto *g = nomeado(new QTableWidget(0, int(titulos.size()), pai), nome);
    g->setHorizontalHeaderLabels(titulos);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Null and invalid dates both give an empty text, so a date field shows blank instead of a false
// date. A valid 2024-03-05 gives "05/03/2024".
inline QString textoData(const QVariant &v)
{
    const QDate d = v.toDate();
    return v.isNull() || !d.isValid() ? QString() : d.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace cadastro_fornecedor
using namespace cadastro_fornecedor;

} // namespace tavil::backoffice
