// The sale screen's order import: the order window over the open sale, and the chosen orders brought
// into it (or into a sale opened for them) with the grid and the totals following.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include "platform/core/message_hook.h"
#include "pos/nfce/nfce_gravacao.h"
#include "pos/sale/entry/ui/sale_entry_screen.h"
#include "pos/sale/imports/order_lines_import.h"
#include "pos/sale/imports/sale_reopening.h"
#include "pos/sale/imports/ui/order_import_form.h"
#include "pos/sale/ui/main_screen.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"

namespace tavil::pos {

// Shows the order window. The orders are brought in by the callback while the window is still
// open, so nothing is left to do once it closes.
void TRegistroVendaTela::ImportaPedidos()
{
    if (!m_tela)
        return;
    // The screen's flag and the sale must both say open; otherwise the window starts with no
    // orders marked as imported.
    const bool aberta = m_tela->bCupomAberto && m_venda && m_venda->aberta();
    TFormImportaDav janela(m_dm.SQLConnPrincipal, aberta ? PedidosImportados(m_venda->gravacao()) : QList<int>{},
                           QDate::currentDate(), m_tela);
    janela.importa = [this](const QList<int> &ids, bool importaObservacao, bool validaVendedor) {
        importaPedidos(ids, importaObservacao, validaVendedor);
    };
    executaModal(janela);
}

// Opens a new sale on the screen, gives it the recorded sale's id and charges, then loads that
// sale into it.
void TRegistroVendaTela::ReabreVenda(int idNFVenda, platform::Currency frete, platform::Currency seguro,
                                     platform::Currency despesas)
{
    if (!m_tela)
        return;
    // AbreCupom's outcome is read from the state it leaves. If no sale opened, bReabrindo has not
    // been touched yet.
    AbreCupom();
    if (!m_venda || !m_venda->aberta() || !m_tela->bCupomAberto)
        return;
    m_tela->bReabrindo = true;
    nfce::TfrmNFCeGravacao &g = m_venda->gravacao();
    ClientDataSet &nota = g.cdsNota;
    // The id and the charges are posted before the recorded sale is loaded, so the loading finds
    // them in the header.
    nota.edit();
    nota.fieldByName(QStringLiteral("ID_NFVENDA")).setAsInteger(idNFVenda);
    nota.fieldByName(QStringLiteral("TOTAL_FRETE")).setAsCurrency(frete);
    nota.fieldByName(QStringLiteral("TOTAL_SEGURO")).setAsCurrency(seguro);
    nota.fieldByName(QStringLiteral("TOTAL_DESPESAS")).setAsCurrency(despesas);
    nota.post();
    TAcoesImportacaoDav acoes;
    acoes.mostraVendedor = [this](const QString &nome) { m_tela->lblRodapeNomeRepresentante->setText(nome); };
    acoes.produzComposicao = [this](int id, platform::Currency falta) {
        // With no composition action the result is 0, which counts as not produced. Results 1 and
        // 3 both count as success, but only 1 records the production id.
        const auto &composicao = m_venda->acoes().composicao;
        int producao = 0;
        const int r = composicao ? composicao(id, falta, true, producao) : 0;
        if (r == 1)
            m_venda->gravacao().InsereIdIdentificador(id, producao);
        return r == 1 || r == 3;
    };
    try {
        AbreCupomNFVenda(*m_venda, idNFVenda, m_tela->bReabrindo, acoes);
    } catch (const std::exception &e) {
        // Giving the sale up rolls back what the reopening wrote.
        m_venda->FechaVenda();
        // The reopening has ended, so the flag must not carry over to the next sale; the grid is
        // emptied and hidden as well.
        m_tela->bReabrindo = false;
        m_tela->CupomAberto(false);
        m_tela->GridCupom->setRowCount(0);
        m_tela->GridCupom->hide();
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        return;
    }
    // One rolaCupom call per line loaded, then a single refresh of the screen.
    for (int i = 0; i < m_venda->cupom().linhas().size(); ++i)
        rolaCupom();
    atualizaTela();
}

// Imports the orders in turn into one sale: the first opens it if needed and the rest join it. The
// first order that fails ends the run, leaving the later ones out.
void TRegistroVendaTela::importaPedidos(const QList<int> &ids, bool importaObservacao, bool validaVendedor)
{
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    TAcoesImportacaoDav acoes;
    acoes.mostraVendedor = [this](const QString &nome) { m_tela->lblRodapeNomeRepresentante->setText(nome); };
    acoes.escolheServicos = [this] {
        QMessageBox caixa(QMessageBox::Question, QString::fromUtf8(kTituloEscolhaServicos),
                          QString::fromUtf8(kPerguntaEscolhaServicos), QMessageBox::NoButton, m_tela);
        QAbstractButton *produtos = caixa.addButton(QStringLiteral("Produtos"), QMessageBox::AcceptRole);
        QAbstractButton *servicos = caixa.addButton(QStringLiteral("Serviços"), QMessageBox::AcceptRole);
        QAbstractButton *todos = caixa.addButton(QStringLiteral("Todos"), QMessageBox::AcceptRole);
        executaModal(caixa);
        // All three buttons share one role, so the clicked button itself is compared. No button,
        // or another one, gives Nenhum.
        const QAbstractButton *b = caixa.clickedButton();
        return b == produtos ? EscolhaServicosDav::Produtos
               : b == servicos ? EscolhaServicosDav::Servicos
               : b == todos    ? EscolhaServicosDav::Todos
                               : EscolhaServicosDav::Nenhum;
    };
    for (const int id : ids) {
        bool abriu = false;
        if (!m_tela->bCupomAberto || !m_venda || !m_venda->aberta()) {
            AbreCupom();
            if (!m_venda || !m_venda->aberta() || !m_tela->bCupomAberto)
                return;
            abriu = true;
        }
        // Read again for each order, then two settings are overridden by the open sale's own
        // parameters.
        TOpcoesImportacaoDav opcoes = TOpcoesImportacaoDav::Le(conexao);
        opcoes.composicaoAuto = m_venda->parametros().composicaoAuto;
        opcoes.contaContingencia = m_venda->parametros().contaContingencia;
        // Marks where the new lines begin: with 5 before and 8 after, the loop below runs for 5, 6
        // and 7.
        const int antes = int(m_venda->cupom().linhas().size());
        TResultadoImportacaoDav r;
        try {
            // Only the order that opened the sale brings its note: of orders 10 and 11 with no
            // sale open, only the note of 10 can come in.
            r = AbreCupomPedidoOrcamento(*m_venda, id, abriu && importaObservacao, validaVendedor, opcoes, acoes);
        } catch (const std::exception &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
            // An exception is turned into a header that was not imported, so it takes the same
            // path as an ordinary failure.
            r.cabecalho = ResultadoCabecalhoPedido::NaoEncontrado;
        }
        if (r.cabecalho != ResultadoCabecalhoPedido::Importado && abriu) {
            // Only a sale this import opened is given up; one open before keeps what it had.
            m_venda->FechaVenda();
            m_tela->CupomAberto(false);
            m_tela->GridCupom->setRowCount(0);
            m_tela->GridCupom->hide();
            return;
        }
        // Also reached after a failure in a sale that was already open, so lines that did get in
        // still show.
        for (int i = antes; i < m_venda->cupom().linhas().size(); ++i)
            rolaCupom();
        atualizaTela();
        if (r.cabecalho != ResultadoCabecalhoPedido::Importado)
            return;
    }
}

} // namespace tavil::pos
