/*
 * Searches the open customer accounts by number and hands the chosen one to the sale. Pesquisa()
 * fills m_preVendas and the grid row for row, so btnOkClick() can use the grid's current row as an
 * index into the vector. After a yes to the question, the hook gets a list of one entry and the
 * window closes.
 */
#include "pos/sale/ui/imports/presale_import_form.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "pos/sale/ui/imports/import_grid.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

TFormImportaPreVenda::TFormImportaPreVenda(platform::db::Connection &conexao, QList<int> jaImportados,
                                           QWidget *parent)
    : TFormPesquisaImportacao({QStringLiteral("FormImportaPreVenda"), QStringLiteral("Pré-Vendas"),
                               QStringLiteral("Nº Pré-venda"), QStringLiteral("Resultado - pré-vendas em aberto:"),
                               QStringLiteral("dbgPreVenda"),
                               QStringLiteral("- Enter para importar o documento selecionado\n- F2 para efetuar "
                                              "uma nova pesquisa"),
                               QStringLiteral("Nenhuma pré-venda encontrada na pesquisa."),
                               {QStringLiteral("Número"), QStringLiteral("Data"), QStringLiteral("Cliente"),
                                QStringLiteral("Total R$")},
                               {60, 80, 215, 72},
                               QSize(640, 380)},
                              parent),
      m_conexao(conexao), m_jaImportados(std::move(jaImportados))
{
    // The grid is the one the base form built; this is a second name for it, not a second widget.
    dbgPreVenda = grade();
}

bool TFormImportaPreVenda::Pesquisa()
{
    {
        // The inner block ends the wait object's life as soon as the query returns, before the
        // grid is filled.
        const shared::TAguardeEnquanto aguarde(QStringLiteral("Pesquisando contas de clientes"));
        m_preVendas = PesquisaPreVendas(m_conexao, edtNumero->text(), m_jaImportados);
    }
    dbgPreVenda->setRowCount(int(m_preVendas.size()));
    for (int i = 0; i < int(m_preVendas.size()); ++i) {
        const TPreVendaEncontrada &p = m_preVendas[std::size_t(i)];
        CelulaImportacao(dbgPreVenda, i, 0, p.descCartao, Qt::AlignRight);
        CelulaImportacao(dbgPreVenda, i, 1, p.dtPreVenda.toString(QStringLiteral("dd/MM/yyyy")), Qt::AlignHCenter);
        CelulaImportacao(dbgPreVenda, i, 2, p.cliente);
        CelulaImportacao(dbgPreVenda, i, 3, platform::FormatFloat(QStringLiteral("#,##0.00"), p.totalPagar),
                         Qt::AlignRight);
    }
    // Selecting the first row lets OK work right after a search without a click in the grid.
    if (!m_preVendas.empty())
        dbgPreVenda->setCurrentCell(0, 0);
    return !m_preVendas.empty();
}

void TFormImportaPreVenda::btnOkClick()
{
    const int linha = dbgPreVenda->currentRow();
    // currentRow() is -1 with no current cell, and limpaResultado() can empty m_preVendas by
    // itself, so the row is checked against the vector and not the grid.
    if (m_preVendas.empty() || linha < 0 || linha >= int(m_preVendas.size())) {
        shared::MostraMensagem(QStringLiteral("Nenhum documento selecionado para importação."),
                               platform::MessageKind::Information);
        return;
    }
    const TPreVendaEncontrada &p = m_preVendas[std::size_t(linha)];
    const std::vector<TPreVendaImportar> lista{{p.idPreVenda, QStringLiteral("a Mesa nº "), p.descCartao, 0}};
    if (shared::CaixaMensagem(QStringLiteral("Deseja importar a pré-venda nº ") + p.descCartao +
                                  QStringLiteral(" para finalizar a venda?"),
                              QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) !=
        platform::AnswerYes)
        return;
    // Without a hook nothing is imported, yet the window still closes as accepted.
    if (importa)
        importa(lista);
    accept();
}

} // namespace tavil::pos
