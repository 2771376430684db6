// The sale screen's order import: the order window over the open sale, and the chosen orders brought
// into it (or into a sale opened for them) with the grid and the totals following.
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include "platform/core/message_hook.h"
#include "pos/sale/imports/kit_import.h"
#include "pos/sale/imports/optical_import.h"
#include "pos/sale/imports/order_lines_import.h"
#include "pos/sale/imports/presale_import.h"
#include "pos/sale/imports/sale_reopening.h"
#include "pos/sale/imports/service_order_import.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/entry/price_table_window.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/imports/kit_import_form.h"
#include "pos/sale/ui/imports/optical_import_form.h"
#include "pos/sale/ui/imports/order_import_form.h"
#include "pos/sale/ui/imports/presale_import_form.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sale/ui/sale_recording_helpers.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/prices/ui/price_table_frame.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

void TRegistroVendaTela::ImportaPedidos()
{
    if (!m_tela)
        return;
    // The screen's flag and the sale itself must agree before its recording is read. Without an
    // open sale the window starts with an empty list of imported orders.
    const bool aberta = m_tela->bCupomAberto && m_venda && m_venda->aberta();
    TFormImportaDav janela(m_dm.SQLConnPrincipal, aberta ? PedidosImportados(m_venda->gravacao()) : QList<int>{},
                           QDate::currentDate(), m_tela);
    // The callback holds the window by reference, which is valid because the window lives on this
    // frame while it runs. The checkbox is read when the import happens, so its latest state
    // counts.
    janela.importa = [this, &janela](const QList<int> &ids, bool importaObservacao, bool validaVendedor) {
        importaPedidos(ids, importaObservacao, validaVendedor, janela.cbSelecMultiplos->isChecked());
    };
    executaModal(janela);
}

void TRegistroVendaTela::ReabreVenda(int idNFVenda, platform::Currency frete, platform::Currency seguro,
                                     platform::Currency despesas)
{
    if (!m_tela)
        return;
    AbreCupom();
    if (!m_venda || !m_venda->aberta() || !m_tela->bCupomAberto)
        return;
    // Set only once the sale is open, because an earlier return would leave it on. After a
    // successful load it stays on until ConfirmaFechamento sees the sale recorded or discarded.
    m_tela->bReabrindo = true;
    TGravacaoVenda &g = m_venda->gravacao();
    TCabecalhoVendaAberta &nota = g.Aberta.cabecalho;
    // The new sale takes the id and charges of the existing one before its lines are loaded.
    nota.idNFVenda = idNFVenda;
    nota.frete = frete;
    nota.seguro = seguro;
    nota.despesas = despesas;
    TAcoesImportacaoDav acoes;
    acoes.mostraVendedor = [this](const QString &nome) { m_tela->lblRodapeNomeRepresentante->setText(nome); };
    acoes.tabelaReaberta = [this](int idTabela) { TabelaPrecoReaberta(idTabela); };
    acoes.produzComposicao = [this](int id, platform::Currency falta) {
        const auto &composicao = m_venda->acoes().composicao;
        int producao = 0;
        // With no composition handler the result is 0, which counts as failure. Results 1 and 3
        // both let the item through, but only 1 has a production id to register in the recording.
        const int r = composicao ? composicao(id, falta, true, producao) : 0;
        if (r == 1)
            m_venda->gravacao().InsereIdIdentificador(id, producao);
        return r == 1 || r == 3;
    };
    try {
        // The wait window is tied to the try block, so it is gone when the lines are rolled below
        // and also before the catch body runs.
        const shared::TAguardeEnquanto aguarde(QStringLiteral("Aguarde, reabrindo venda..."));
        AbreCupomNFVenda(*m_venda, idNFVenda, m_tela->bReabrindo, acoes);
    } catch (const std::exception &e) {
        // The sale is given up; the reopening wrote nothing.
        shared::FechaAguarde();
        // The sale is closed before the screen is told, and the reopening flag is dropped so that
        // the next sale is not taken for a reopened one.
        m_venda->FechaVenda();
        m_tela->bReabrindo = false;
        m_tela->CupomAberto(false);
        m_tela->GridCupom->hide();
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        return;
    }
    // rolaCupom takes positions from 1 while the rows count from 0, so three rows are rolled as 1,
    // 2 and 3.
    for (int i = 0; i < m_venda->cupom().rowCount(); ++i)
        rolaCupom(i + 1);
    atualizaTela();
}

// Gathers the screen's side of an import as callbacks, so the import routines can update customer,
// seller, photo and price table without knowing the screen. They capture this and must not outlive
// it.
TAcoesImportacaoDav TRegistroVendaTela::acoesImportacao()
{
    TAcoesImportacaoDav acoes;
    // The document's registered customer becomes the sale's.
    acoes.carregaCliente = [this](int idCliente) { CarregaClienteVenda(m_venda->gravacao(), idCliente); };
    acoes.mostraVendedor = [this](const QString &nome) { m_tela->lblRodapeNomeRepresentante->setText(nome); };
    acoes.ocultaFoto = [this] { m_tela->OcultaFotoProduto(); };
    acoes.defineTabelaPreco = [this](int idTabela) { DefineTabelaPrecoDocumento(idTabela); };
    // The warning uses the screen's own price table frame when there is one; otherwise a temporary
    // search object shows it.
    acoes.avisaTabelaPreco = [this](const QString &documento) {
        if (m_tabelaPrecos)
            m_tabelaPrecos->frame().Msg_Doc_TabPreco(documento, QString());
        else
            shared::TPesqTabelaPrecos(m_dm.SQLConnPrincipal).Msg_Doc_TabPreco(documento, QString());
    };
    acoes.escolheServicos = [this] {
        QMessageBox caixa(QMessageBox::Question, QString::fromUtf8(kTituloEscolhaServicos),
                          QString::fromUtf8(kPerguntaEscolhaServicos), QMessageBox::NoButton, m_tela);
        QAbstractButton *produtos = caixa.addButton(QStringLiteral("Produtos"), QMessageBox::AcceptRole);
        QAbstractButton *servicos = caixa.addButton(QStringLiteral("Serviços"), QMessageBox::AcceptRole);
        QAbstractButton *todos = caixa.addButton(QStringLiteral("Todos"), QMessageBox::AcceptRole);
        executaModal(caixa);
        // The answer is found by comparing button pointers, since all three share one role. If
        // none of them was clicked, the result is Nenhum.
        const QAbstractButton *b = caixa.clickedButton();
        return b == produtos ? EscolhaServicosDav::Produtos
               : b == servicos ? EscolhaServicosDav::Servicos
               : b == todos    ? EscolhaServicosDav::Todos
                               : EscolhaServicosDav::Nenhum;
    };
    return acoes;
}

// Reads the import options from the database, then takes two of them from the open sale's
// parameters so that import and sale agree. It needs m_venda, so the importers call it inside the
// callback of importaDocumentos, after the sale is open.
TOpcoesImportacaoDav TRegistroVendaTela::opcoesImportacao()
{
    TOpcoesImportacaoDav opcoes = TOpcoesImportacaoDav::Le(m_dm.SQLConnPrincipal);
    opcoes.composicaoAuto = m_venda->parametros().composicaoAuto;
    opcoes.contaContingencia = m_venda->parametros().contaContingencia;
    return opcoes;
}

// Runs one import per id and opens a sale when none is open. The callback returns whether its
// document came in and learns through abriu whether the sale was opened for it. The first failure
// ends the loop, leaving later ids untouched.
void TRegistroVendaTela::importaDocumentos(const QList<int> &ids, const std::function<bool(int id, bool abriu)> &importa)
{
    for (const int id : ids) {
        bool abriu = false;
        // Tested for each id, because the sale may have been opened by the one before. With ids 10
        // and 11 and no sale, 10 gets abriu true and 11 gets false, so a failure of 11 keeps what
        // 10 brought.
        if (!m_tela->bCupomAberto || !m_venda || !m_venda->aberta()) {
            AbreCupom();
            if (!m_venda || !m_venda->aberta() || !m_tela->bCupomAberto)
                return;
            abriu = true;
        }
        // Counted after any opening and before the import, so it marks where this document's rows
        // begin.
        const int antes = m_venda->cupom().rowCount();
        bool importado = false;
        try {
            // An exception leaves importado false, so after its message it follows the same path
            // as a refused document.
            importado = importa(id, abriu);
        } catch (const std::exception &e) {
            shared::FechaAguarde();
            shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        }
        // The wait window of the document's import goes with it.
        shared::FechaAguarde();
        if (!importado && abriu) {
            // Only a sale this import opened is given up; one open before keeps what it had.
            m_venda->FechaVenda();
            m_tela->CupomAberto(false);
            m_tela->GridCupom->hide();
            return;
        }
        // Rolls just the new rows: with 2 rows before and 5 now, positions 3, 4 and 5.
        for (int i = antes; i < m_venda->cupom().rowCount(); ++i)
            rolaCupom(i + 1);
        atualizaTela();
        // Tested after the refresh, so rows that a failed import left in an already open sale
        // still show in the grid and totals.
        if (!importado)
            return;
    }
}

void TRegistroVendaTela::importaPedidos(const QList<int> &ids, bool importaObservacao, bool validaVendedor,
                                        bool marcados)
{
    const TAcoesImportacaoDav acoes = acoesImportacao();
    importaDocumentos(ids, [&](int id, bool abriu) {
        // One order chosen carries its observation into the sale, open or not; a marked one only into the
        // sale it opens.
        const bool observacao = importaObservacao && (abriu || !marcados);
        // With orders 10 and 11 marked and no sale open, 10 carries its observation and 11 does
        // not; a single unmarked order carries it either way.
        const TResultadoImportacaoDav r =
            AbreCupomPedidoOrcamento(*m_venda, id, observacao, validaVendedor, opcoesImportacao(), acoes);
        return r.cabecalho == ResultadoCabecalhoPedido::Importado;
    });
}

void TRegistroVendaTela::ImportaOrdensServico()
{
    if (!m_tela)
        return;
    const bool aberta = m_tela->bCupomAberto && m_venda && m_venda->aberta();
    TFormImportaDavOs janela(m_dm.SQLConnPrincipal,
                             aberta ? OrdensServicoImportadas(m_venda->gravacao()) : QList<int>{},
                             QDate::currentDate(), m_tela);
    janela.importa = [this, &janela](const QList<int> &ids, bool, bool validaVendedor) {
        const TAcoesImportacaoDav acoes = acoesImportacao();
        // The service setting and the checkbox are read once per import, so all the chosen orders
        // follow the same rule. The other options are read again for each order.
        const bool servicos = servicosImportados();
        const bool marcados = janela.cbSelecMultiplos->isChecked();
        importaDocumentos(ids, [&](int id, bool abriu) {
            TOpcoesImportacaoDav opcoes = opcoesImportacao();
            opcoes.importaServico = servicos;
            // Marked service orders go into a sale open before them without the seller step.
            const bool valida = !marcados || abriu ? validaVendedor : false;
            return AbreCupomDavOs(*m_venda, id, valida, opcoes, acoes).cabecalho == ResultadoCabecalhoPedido::Importado;
        });
    };
    executaModal(janela);
}

void TRegistroVendaTela::ImportaKit()
{
    if (!m_tela)
        return;
    TFormImportaKit janela(m_dm.SQLConnPrincipal, m_tela);
    // The window opens its quantity dialog through the same runner as the screen's other dialogs.
    janela.executaQuantidade = executaModal;
    janela.importa = [this](int idKit, int kits) {
        const TAcoesImportacaoDav acoes = acoesImportacao();
        // One kit is a list of one id; the number of kits goes straight to AbreCupomKit, so the
        // loop runs once whatever the count.
        importaDocumentos({idKit}, [&](int id, bool) {
            return AbreCupomKit(*m_venda, id, kits, opcoesImportacao(), acoes) == ResultadoKit::Importado;
        });
    };
    executaModal(janela);
}

void TRegistroVendaTela::ImportaReceitas()
{
    if (!m_tela)
        return;
    const bool aberta = m_tela->bCupomAberto && m_venda && m_venda->aberta();
    TFormImportaOtica janela(m_dm.SQLConnPrincipal, aberta ? ReceitasImportadas(m_venda->gravacao()) : QList<int>{},
                             QDate::currentDate(), m_tela);
    janela.importa = [this](int idReceita) {
        const TAcoesImportacaoDav acoes = acoesImportacao();
        importaDocumentos({idReceita}, [&](int id, bool) {
            TOpcoesImportacaoDav opcoes = opcoesImportacao();
            opcoes.importaServico = servicosImportados();
            // Returning here leaves the hand-chosen price table in force, since it is reset only
            // after the prescription came in.
            if (AbreCupomReceita(*m_venda, id, opcoes, acoes) != ResultadoReceita::Importada)
                return false;
            // The prescription keeps its own prices: a table chosen by hand is no longer the sale's.
            FID_Tab_Preco_Manual = 0;
            AtualizaRotuloTabelaPreco();
            return true;
        });
    };
    executaModal(janela);
}

bool TRegistroVendaTela::servicosImportados()
{
    // Only "S" turns services on, after trimming and uppercasing, so " s " counts; an empty value
    // leaves them out.
    return shared::LeParametro(m_dm.SQLConnPrincipal, QStringLiteral("NFCE_CONSIDERA_SERVICO_DAV")).trimmed().toUpper() ==
           QLatin1String("S");
}

void TRegistroVendaTela::ImportaPreVendas()
{
    if (!m_tela)
        return;
    const bool aberta = m_tela->bCupomAberto && m_venda && m_venda->aberta();
    TFormImportaPreVenda janela(m_dm.SQLConnPrincipal,
                                aberta ? m_venda->gravacao().PreVendasImportadas() : QList<int>{}, m_tela);
    janela.importa = [this](const std::vector<TPreVendaImportar> &lista) {
        const TAcoesImportacaoDav acoes = acoesImportacao();
        // All the chosen pre-sales go in as one document, so that one pass opens, rolls and
        // refreshes for the whole list. The id only fills the loop and the callback ignores it;
        // reading front() requires a list that is not empty.
        importaDocumentos({lista.front().idPreVenda}, [&](int, bool) {
            TOpcoesPreVenda opcoes = TOpcoesPreVenda::Le(m_dm.SQLConnPrincipal);
            opcoes.estoque = opcoesImportacao();
            // One pre-sale brought in is enough: if 1 of 3 came in, the result is true and the
            // sale stays open. Only zero counts as failure.
            return AbreCupomPreVenda(*m_venda, lista, opcoes, acoes).documentos > 0;
        });
    };
    executaModal(janela);
}

} // namespace tavil::pos
