/*
 * Searches kits by the text typed, lists them in the grid of the base search window and hands the
 * chosen one to `importa` with a quantity. Row i of the grid is m_kits[i], so each search replaces
 * both together and btnOkClick turns the current row straight into a kit. The titles, widths and
 * messages go to the base constructor, which builds the grid.
 */
#include "pos/sale/ui/imports/kit_import_form.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "pos/sale/ui/imports/import_grid.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/quantity_prompt.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

TFormImportaKit::TFormImportaKit(platform::db::Connection &conexao, QWidget *parent)
    : TFormPesquisaImportacao({QStringLiteral("FormImportaKit"), QStringLiteral("KIT"), QStringLiteral("Nº Kit"),
                               QStringLiteral("Resultado - Kits ativos"), QStringLiteral("dbgKit"),
                               QStringLiteral("- F2 para efetuar uma nova pesquisa\n- Enter para importar o "
                                              "documento selecionado"),
                               QStringLiteral("Nenhum Kit encontrado na pesquisa."),
                               {QStringLiteral("Número"), QStringLiteral("Descrição"), QStringLiteral("Data"),
                                QStringLiteral("Total R$")},
                               {60, 215, 80, 80},
                               QSize(660, 380)},
                              parent),
      m_conexao(conexao)
{
    dbgKit = grade();
}

bool TFormImportaKit::Pesquisa()
{
    {
        // The inner block destroys the wait notice as soon as the query is back, before the grid
        // is filled.
        const shared::TAguardeEnquanto aguarde(QStringLiteral("Pesquisando Kit"));
        m_kits = PesquisaKits(m_conexao, edtNumero->text());
    }
    dbgKit->setRowCount(int(m_kits.size()));
    for (int i = 0; i < int(m_kits.size()); ++i) {
        const TKitEncontrado &k = m_kits[std::size_t(i)];
        CelulaImportacao(dbgKit, i, 0, QString::number(k.idKit), Qt::AlignRight);
        CelulaImportacao(dbgKit, i, 1, k.descricao);
        CelulaImportacao(dbgKit, i, 2, k.data.toString(QStringLiteral("dd/MM/yyyy")), Qt::AlignHCenter);
        CelulaImportacao(dbgKit, i, 3, platform::FormatFloat(QStringLiteral("#,##0.00"), k.total), Qt::AlignRight);
    }
    // The first row becomes current, so a kit can be confirmed without moving in the grid first.
    if (!m_kits.empty())
        dbgKit->setCurrentCell(0, 0);
    return !m_kits.empty();
}

void TFormImportaKit::btnOkClick()
{
    const int linha = dbgKit->currentRow();
    // currentRow() is -1 when no cell is current; the upper bound guards the index into m_kits
    // should the grid hold more rows than the list.
    if (m_kits.empty() || linha < 0 || linha >= int(m_kits.size())) {
        shared::MostraMensagem(QStringLiteral("Nenhum kit selecionado para importação."),
                               platform::MessageKind::Information);
        return;
    }
    // Cancelling the quantity leaves the window open with the row still current and FQtdeKit
    // unchanged.
    shared::TformQtde quantidade(this);
    if (executaQuantidade(quantidade) != QDialog::Accepted)
        return;
    // FQtdeKit is stored before the hook runs, and the window is accepted only after the hook
    // returns, so it is still open during the import.
    FQtdeKit = quantidade.FQtde;
    if (importa)
        importa(m_kits[std::size_t(linha)].idKit, FQtdeKit);
    accept();
}

} // namespace tavil::pos
