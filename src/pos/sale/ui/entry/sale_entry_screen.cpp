/*
 * Drives a sale on the point-of-sale window, from its opening through the entry of items to the
 * hand-over to the closing. Instala fills the main window's hooks with calls into this object,
 * Liga then attaches it to the window, and AbreCupom builds the sale and its item entry on first
 * use and reuses them afterwards. Typed commands travel from the command box to m_entrada, which
 * changes m_venda, and the grid and labels are redrawn from m_venda. The window may exist with no
 * open sale, so the handlers test for both before acting.
 */
#include "pos/sale/ui/entry/sale_entry_screen.h"
#include "pos/sale/ui/closing/sequence/terminais_cartao_estacao.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "pos/sale/entry/grid_line.h"
#include "pos/sale/entry/sale_item_checks.h"
#include "pos/sale/recording/gravacao_venda.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "pos/sale/ui/closing/sale_customer_opening.h"
#include "pos/sale/ui/entry/composition_dialog.h"
#include "pos/sale/ui/entry/lot_picker.h"
#include "pos/sale/ui/entry/price_table_window.h"
#include "pos/sale/ui/entry/product_grid.h"
#include "pos/sale/ui/entry/quantity_edit.h"
#include "pos/sale/ui/entry/sale_line_delegate.h"
#include "pos/sale/ui/entry/selling_dialogs.h"
#include "pos/sale/ui/entry/serial_picker.h"
#include "pos/sale/ui/entry/shortcut_list.h"
#include "pos/sale/ui/imports/import_chooser.h"
#include "pos/sale/ui/main_screen.h"
#include "pos/sale/ui/program_body.h"
#include "pos/settings/item_types.h"
#include "pos/settings/supervisor_rules.h"
#include "pos/station/cfe_dados.h"
#include "pos/station/scale_weight.h"
#include "shared/routines/db/data_module.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/prices/ui/price_table_frame.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/ui/wait_popup.h"

namespace tavil::pos {

// The callbacks capture this object and look up m_tela and m_venda when they run, as neither
// exists yet. clienteAbertura dereferences both unchecked, so it may be called only with the
// window attached and a sale built.
TRegistroVendaTela::TRegistroVendaTela(shared::TDM &dm) : m_dm(dm)
{
    ganchosFechamento.confirma = [this](fechamento::TFormFechamentoPagamento &hub) {
        ConfirmaFechamento(hub);
    };
    clienteAbertura = [this] {
        return fechamento::ClienteAntesDaVenda(*m_tela, m_venda->gravacao(), executaModal);
    };
    ganchosFechamento.cancelaTEF = [this](fechamento::TFormFechamentoPagamento &hub) {
        if (m_tela)
            CancelaCartoesTEFDoHub(hub, tefCartoes, *m_tela, m_dm.SQLConnPrincipal);
    };
}

// Defined here, where the headers of the classes held by the unique_ptr members are included,
// because destroying them needs the complete types.
TRegistroVendaTela::~TRegistroVendaTela() = default;

// Runs before Liga, so m_tela is still null while the hooks are being filled. They capture this
// object and must not be called after it is gone.
void TRegistroVendaTela::Instala(TGanchosPrincipal &ganchos)
{
    ganchos.abreCupom = [this] { AbreCupom(); };
    ganchos.reabreVenda = [this](int id, platform::Currency frete, platform::Currency seguro,
                                 platform::Currency despesas) { ReabreVenda(id, frete, seguro, despesas); };
    TImportacoesVenda importacoes;
    importacoes.dav = [this] { ImportaPedidos(); };
    importacoes.os = [this] { ImportaOrdensServico(); };
    importacoes.kit = [this] { ImportaKit(); };
    importacoes.preVenda = [this] { ImportaPreVendas(); };
    importacoes.otica = [this] { ImportaReceitas(); };
    importacoes.restaurante = [this] { return ImportaRestaurante(); };
    InstalaImportacaoDocumentos(ganchos, m_dm.SQLConnPrincipal, std::move(importacoes));
    ganchos.registraItem = [this] { TentaRegistrarItem(); };
    // True only when the composition was carried out; having none and not carrying it out both
    // give false. Without an open sale the check gets an empty item list, and the production id it
    // returns is dropped.
    ganchos.produzComposicao = [this](int id, platform::Currency quantidade) {
        int producao = 0;
        return TFComposicao::Verifica_Composicao(
                   m_dm.SQLConnPrincipal, id, quantidade, false, producao, executaModal, m_tela,
                   m_venda && m_venda->aberta() ? m_venda->gravacao().Aberta.itens : TItensVendaAberta()) ==
               TStatus_Composicao::stComp_Realizada;
    };
    ganchos.cancelaUltimoItem = [this] { CancelaUltimoItem(); };
    // Giving the sale up drops its recording, which rolls back what its opening wrote.
    ganchos.desfazVenda = [this] {
        if (m_venda)
            m_venda->FechaVenda();
    };
    ganchos.descontoAcrescimo = [this] { DescontoAcrescimo(); };
    ganchos.valorUnitario = [this] { ValorUnitario(); };
    ganchos.ajuda = [this] { Atalhos(); };
    ganchos.finalizaVenda = [this](bool rapido) { FinalizaVenda(rapido); };
    ganchos.geraNFCe5949 = [this](const QList<TNFCe_Decreto56670_22> &recibos) { GeraNFCe5949(recibos); };
    ganchos.gerandoNFCe5949 = [this] { return GerandoNFCe_CFOP5949(); };
    ganchos.escolheTabelaPreco = [this] { EscolheTabelaPrecoManual(); };
    ganchos.telaLivre = [this] { LimpaTabelasPreco(); };
    ganchos.contingenciaEncerrada = [this] {
        if (m_venda)
            m_venda->promocoes.IdPromoContoleInterno = 0;
    };
    ganchos.clienteVenda = [this] { ClienteVenda(); };
    // Without an open sale the && chain stops early and the hook answers false, leaving the
    // selection as it is.
    ganchos.alternaComposicao = [this] {
        return m_tela && m_tela->bCupomAberto && m_venda && m_venda->AlternaSelecaoComposicao();
    };
}

// Must run before any sale opens, as the other methods reach the window through m_tela. The row
// height of 40 set here is the one rolaCupom reads back to size the list.
void TRegistroVendaTela::Liga(TFormPrincipal &tela)
{
    m_tela = &tela;
    m_delegate = new TDelegateLinhaCupom(tela.GridCupom);
    tela.GridCupom->setItemDelegate(m_delegate);
    tela.GridCupom->setShowGrid(false);
    tela.GridCupom->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tela.GridCupom->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tela.GridCupom->verticalHeader()->setDefaultSectionSize(40);
    m_grade = new TGradeProdutosTela(tela, m_dm.SQLConnPrincipal, [this] { TentaRegistrarItem(); });
    // m_entrada is created with the first sale, so until then the validation refuses whatever is
    // typed.
    m_quantidade = new TEdicaoQuantidade(
        tela, tela.Configuracoes.iCasasDecQtde,
        [this](const QString &texto) { return m_entrada && m_entrada->ValidaQuantidadeDigitada(texto); },
        [this](platform::Currency quantidade) { saiQuantidade(quantidade); });
}

// Refusals come first, while nothing of the sale has been touched; from the second try block on, a
// failure closes the sale again. Nothing is returned, so a caller learns the outcome by testing
// bCupomAberto and m_venda->aberta() afterwards, as TentaRegistrarItem does.
void TRegistroVendaTela::AbreCupom()
{
    if (!m_tela)
        return;
    TFormPrincipal &t = *m_tela;
    t.bPrimeiro_CupomAberto = true;
    t.bReabrindo = false; // a reopening sets it again once its sale is open
    // The sending data belongs to one sale; without this reset the previous customer's would reach
    // the next closing.
    m_envioCliente = fechamento::TDadosEnvio();
    if (t.iCaixa == 0) {
        shared::MostraMensagem(
            QStringLiteral("Nenhum caixa ativo, entre nas configurações e ative os caixas necessários."),
            platform::MessageKind::Information);
        return;
    }
    if (t.FFecharCaixa) {
        shared::MostraMensagem(
            QStringLiteral(
                "Atenção, o caixa deve ser fechado e em seguida abrir novo caixa para efetuar vendas."),
            platform::MessageKind::Warning);
        return;
    }
    if (!t.VerificaLimiteSangria())
        return;
    platform::db::Connection &conexao = m_dm.SQLConnPrincipal;
    // An exception in the fiscal checks is shown and ends the opening, while a plain false ends it
    // with no message from here.
    try {
        if (!VerificaAberturaFiscal(t, conexao, verificacoesAbertura))
            return;
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível abrir a venda.\r\r") +
                                   QString::fromUtf8(e.what()),
                               platform::MessageKind::Error);
        return;
    }
    if (!t.CaixaAbertoOuAbre(QStringLiteral("Caixa fechado. Abra o caixa para iniciar as vendas.")))
        return;
    // The last salesperson is offered to the dialog, and an id of -1 gives the opening up. When
    // the station does not ask, the logged employee's id goes into the sale instead.
    if (t.Configuracoes.bSolicitaVendedor) {
        TFormSolicitaVendedor vendedor(conexao, t.iIDUltimoVendedor, &t);
        executaModal(vendedor);
        t.lblRodapeNomeRepresentante->setText(vendedor.sNomeVendedor);
        if (vendedor.iIDVendedor == -1)
            return;
        t.iIDUltimoVendedor = vendedor.iIDVendedor;
        m_idVendedor = vendedor.iIDVendedor;
    } else {
        m_idVendedor = t.IdFuncionario;
    }
    t.VerificaContingencia(false);
    try {
        shared::uFuncoesKv::MostraAguarde(0, QStringLiteral("Aguarde, reabrindo venda..."), false, false);
        // Every sale opens with the settings and parameters in force now (the settings window may have
        // changed them since the last one).
        TParametrosVenda p = TParametrosVenda::Le(conexao);
        p.bloqueiaDescontoPromocao = t.FBloqueiaDescontoPromocao;
        p.casasPreco = t.Configuracoes.iCasasDecPreco;
        p.casasQtd = t.Configuracoes.iCasasDecQtde;
        p.bBalanca = t.Configuracoes.bBalanca;
        p.composicaoAuto = t.Configuracoes.bComposicao_Auto;
        p.bSolicitaQtd = t.Configuracoes.bSolicitaQtd;
        // Restaurant mode (BRASK_NOVO "S"): the pizzas and the items sold by size are the restaurant
        // screen's.
        p.modoRestaurante = t.Configuracoes.bBraskNovo;
        // The label standard held by the screen replaces the one just read, unless it is empty.
        p.padraoEtiqueta = t.sPadrao_EtiquetaBal.isEmpty() ? p.padraoEtiqueta : t.sPadrao_EtiquetaBal;
        // A sale object left from an earlier opening takes the new parameters here; a new one
        // receives them in its constructor below.
        if (m_venda)
            m_venda->DefineParametros(p);
        // Built once and kept between sales. The callbacks read m_venda when they are called, by
        // which time the assignment further down has been made.
        if (!m_venda) {
            TAcoesVenda acoes;
            acoes.autoriza = [](int codigo, platform::Currency percentual) {
                return AutorizacaoSupervisor(codigo, percentual);
            };
            acoes.bipe = [] { QApplication::beep(); };
            acoes.mostraFoto = [this](int id) { m_tela->MostraFotoProduto(id); };
            acoes.ocultaFoto = [this] { m_tela->OcultaFotoProduto(); };
            // An empty text is the sale's way of asking for the wait window to be closed.
            acoes.aguarde = [](const QString &texto) {
                if (texto.isEmpty())
                    shared::FechaAguarde();
                else
                    shared::uFuncoesKv::MostraAguarde(0, texto, false, false);
            };
            acoes.lePeso = [] { return LePesoBalanca(true); };
            // The serials to choose from take account of those the reopened sale had, and the
            // window is also told which ones the current items already use. If it has nothing to
            // show or is cancelled, the answer is false and seriais stays untouched.
            acoes.escolheSeriais = [this](int id, const QString &descricao, QStringList &seriais) {
                TFormSeriais janela(m_dm.SQLConnPrincipal,
                                    SeriaisDisponiveis(m_dm.SQLConnPrincipal, id,
                                                       m_venda->gravacao().VendaReaberta().seriais),
                                    id, descricao, m_venda->gravacao().Aberta.itens.Seriais(), m_tela);
                if (!janela.bExibirTela || executaModal(janela) != QDialog::Accepted)
                    return false;
                seriais = janela.getSeriais_Marcados();
                return true;
            };
            acoes.escolheLotes = [this](int id, ClientDataSet &lotes, bool apenasComSaldo) {
                TfrmBaixaLote janela(m_dm.SQLConnPrincipal, lotes, m_venda->gravacao().Aberta.itens, id,
                                     m_tela);
                janela.bApenasComSaldo = apenasComSaldo;
                // A window that marks itself as closing alone is not run, and counts as no choice
                // made.
                return !janela.fechaSozinho && executaModal(janela) == QDialog::Accepted;
            };
            acoes.escolheLotesImportados = [this](int id, const QString &descricao,
                                                  platform::Currency quantidade, ClientDataSet &lotes) {
                TfrmBaixaLote janela(m_dm.SQLConnPrincipal, lotes, m_venda->gravacao().Aberta.itens, id,
                                     m_tela);
                // The imported quantity must be set and the import view prepared before
                // fechaSozinho is read and the window is run.
                janela.cQtd = quantidade;
                janela.MostraImportacao(quantidade, descricao);
                return !janela.fechaSozinho && executaModal(janela) == QDialog::Accepted;
            };
            // Translates the window's status into the sale's codes: 0 for no composition, 1 for
            // carried out, 2 for not carried out.
            acoes.composicao = [this](int id, platform::Currency quantidade, bool producao, int &idProducao) {
                // The cashier's choice of composition items forces the window open.
                switch (TFComposicao::Verifica_Composicao(m_dm.SQLConnPrincipal, id, quantidade, !producao,
                                                          idProducao, executaModal, m_tela,
                                                          m_venda->gravacao().Aberta.itens)) {
                case TStatus_Composicao::stComp_NaoTem:
                    return 0;
                case TStatus_Composicao::stComp_Realizada:
                    return 1;
                case TStatus_Composicao::stComp_NaoRealizada:
                    break;
                }
                return 2;
            };
            m_venda = std::make_unique<TVendaPdv>(conexao, p, acoes);
            // The model lives inside m_venda and the view does not own it. Replacing m_venda would
            // leave the grid on a destroyed model, so a new sale object needs setModel again.
            t.GridCupom->setModel(&m_venda->cupom()); // the grid shows the sale's rows, made from its items
            if (!m_pesquisa)
                m_pesquisa = std::make_unique<TPesquisaProdutoPdv>(conexao);
            m_entrada = std::make_unique<TEntradaItem>(*m_venda, *m_pesquisa);
        }
        // If both restrictions are on, the bar code wins; with neither, the search accepts all
        // kinds of code.
        m_entrada->tipoPesquisa = t.FLancarSomenteCodBarras    ? QStringLiteral("CODBARRAS")
                                  : t.FLancarSomenteReferencia ? QStringLiteral("REFERENCIA")
                                                               : QStringLiteral("TODOS");
        // The steps below write to the opened recording's header and customer, so the sale has to
        // be open before them.
        m_venda->AbreVenda();
        // A table window already present when the sale opens applies to it from its first item.
        m_venda->tabelaPrecos = m_tabelaPrecos ? &m_tabelaPrecos->frame() : nullptr;
        // The item types shown may have changed in the settings since the last sale: the product grid and
        // the look-up of what is typed or scanned leave out the hidden ones.
        if (m_grade)
            m_grade->MontaFiltroTipoItem();
        m_pesquisa->tiposItemOcultos = TiposItemOcultos(conexao);
        m_pesquisa->modoRestaurante = t.Configuracoes.bBraskNovo;
        // A reference into the open recording, so what is assigned below goes straight into the
        // sale's header.
        TCabecalhoVendaAberta &cabecalho = m_venda->gravacao().Aberta.cabecalho;
        cabecalho.idVendedor = m_idVendedor;
        // Delivery at home as the station's customer dialog last left it; an NFC-e starts with the
        // intermediary of the last sale closed.
        cabecalho.indicadorPresenca =
            shared::LeParametroIni(t.Configuracoes.sArquivoIni, QStringLiteral("Cliente"),
                                   QStringLiteral("Entrega_Domicilio"), platform::ftBoolean, false)
                    .toBool()
                ? 4
                : 1;
        // The comparison ignores case and outer spaces, so " sat " also skips the intermediary.
        if (TCFeDados::sTipoCFe.trimmed().toUpper() != QLatin1String("SAT")) {
            cabecalho.indicadorIntermediador =
                fechamento::TFormFechamentoPagamento::UltimoIndicadorIntermediador;
            cabecalho.idIntermediador = fechamento::TFormFechamentoPagamento::UltimoIdIntermediador;
        }
        // The customer is asked before the caption is refreshed, because the answer can set the
        // customer's table. That refresh then writes the table's id into the header.
        SolicitaClienteAbertura();
        shared::FechaAguarde();
        AtualizaRotuloTabelaPreco();
        m_entrada->bloqueiaAlteracaoImportacao = t.Configuracoes.bBloquear_Alter_Importacao;
        t.CupomAberto(true);
        // An empty list stays hidden; rolaCupom shows the grid again with the first item.
        t.GridCupom->hide();
        t.MostraLabelAjuda(m_venda->ajuda);
        t.LabelDisplay->setText(m_venda->display);
    } catch (const std::exception &e) {
        // The failure is shown: the sale stays closed.
        shared::FechaAguarde();
        if (m_venda)
            m_venda->FechaVenda();
        t.CupomAberto(false);
        shared::MostraMensagem(QStringLiteral("Não foi possível abrir a venda.\r\r") +
                                   QString::fromUtf8(e.what()),
                               platform::MessageKind::Error);
    }
}

// Lends the screen's state to m_entrada, lets it interpret the command and copies the result back.
// CancelaUltimoItem also comes through here, so a cancellation follows the same path as a typed
// item.
void TRegistroVendaTela::TentaRegistrarItem()
{
    if (!m_tela)
        return;
    if (!m_tela->bCupomAberto || !m_venda || !m_venda->aberta()) {
        // With bIgnoraF2 an item typed with no sale opens one, as F2 does.
        if (!m_tela->Configuracoes.bIgnoraF2)
            return;
        // The typed text is kept aside and put back after the opening, even one that failed, so
        // the cashier need not type it again.
        const QString texto = m_tela->EditComando->text();
        AbreCupom();
        m_tela->EditComando->setText(texto);
        if (!m_venda || !m_venda->aberta() || !m_tela->bCupomAberto)
            return;
    }
    m_entrada->comando = m_tela->EditComando->text();
    m_entrada->importando = alteracaoBloqueada();
    m_entrada->ValorUnitarioAlterado = m_tela->ValorUnitarioAlterado;
    // The row count taken before the entry tells which rows are new. Going from 3 to 5 rows calls
    // rolaCupom(4) and then rolaCupom(5); a command that adds none leaves the list where it was.
    const int antes = m_venda->cupom().rowCount();
    TResultadoEntrada resultado = TResultadoEntrada::Nada;
    try {
        // If this throws, resultado stays at Nada and the quantity box is not opened, but the
        // fields below are still copied back and the labels redrawn.
        resultado = m_entrada->TentaRegistrarItem();
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
    }
    // The entry may have used up the altered unit price or rewritten the command, so both go back
    // to the screen. Selecting the text lets the next key replace it.
    m_tela->ValorUnitarioAlterado = m_entrada->ValorUnitarioAlterado;
    m_tela->EditComando->setText(m_entrada->comando);
    m_tela->EditComando->selectAll();
    for (int i = antes; i < m_venda->cupom().rowCount(); ++i)
        rolaCupom(i + 1);
    atualizaTela();
    if (resultado == TResultadoEntrada::PedeQuantidade && m_quantidade)
        m_quantidade->Mostra(m_entrada->quantidadeEdit);
}

void TRegistroVendaTela::CancelaUltimoItem()
{
    if (!m_tela || !m_venda || !m_venda->aberta() || !m_entrada || m_venda->iItemCupom <= 0)
        return;
    if (alteracaoBloqueada()) {
        shared::MostraMensagem(
            QStringLiteral("Não é permitido cancelar item durante importação de documento."),
            platform::MessageKind::Warning);
        return;
    }
    // The cancellation is written as a command, a minus sign and the item number: with iItemCupom
    // at 7 the box receives "-7".
    m_tela->EditComando->setText(QLatin1Char('-') + QString::number(m_venda->iItemCupom));
    TentaRegistrarItem();
}

// Second half of an entry that asked for a quantity: the edit box hands over its value, and
// m_entrada finishes the item it was holding. New rows are scrolled into view as in
// TentaRegistrarItem.
void TRegistroVendaTela::saiQuantidade(platform::Currency quantidade)
{
    if (!m_venda || !m_venda->aberta() || !m_entrada)
        return;
    const int antes = m_venda->cupom().rowCount();
    m_entrada->quantidadeEdit = quantidade;
    try {
        m_entrada->KvDBQuantidadeExit();
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
    }
    for (int i = antes; i < m_venda->cupom().rowCount(); ++i)
        rolaCupom(i + 1);
    atualizaTela();
}

// Blocked only when the station option is on and the imported documents in the open sale
// themselves forbid changes. Without an open sale the answer is false.
bool TRegistroVendaTela::alteracaoBloqueada() const
{
    if (!m_tela || !m_venda || !m_venda->aberta() || !m_tela->Configuracoes.bBloquear_Alter_Importacao)
        return false;
    return m_venda->gravacao().Aberta.importados.BloqueiaAlteracao();
}

void TRegistroVendaTela::DescontoAcrescimo()
{
    if (!m_tela || !m_venda || !m_venda->aberta())
        return;
    if (alteracaoBloqueada()) {
        shared::MostraMensagem(
            QStringLiteral("Não é permitido aplicar desconto/acréscimo durante importação de documento."),
            platform::MessageKind::Warning);
        return;
    }
    m_tela->OcultaFotoProduto();
    TFormDescontoAcrescimo janela(m_tela);
    executaModal(janela);
    // The choice is stored on the sale and waits there for the item the cashier names next.
    m_venda->iTipoDescAcre = janela.iTipoDescAcre;
    m_venda->rDescontoAcrescimo = janela.rDescontoAcrescimo;
    const int tipo = janela.iTipoDescAcre;
    // Types 1 and 2 are discounts, 3 and 4 increases; odd ones are in percent and even ones in
    // value. Any other number ends here, with no request for an item.
    if (tipo < 1 || tipo > 4)
        return;
    const bool percentual = tipo == 1 || tipo == 3;
    // Type 3 with 10 asks for the item to receive an "acréscimo de 10%.", while type 2 puts "R$ "
    // before the formatted value.
    m_tela->MostraLabelAjuda(
        QStringLiteral("Informe agora o item que deve ser concedido o ") +
        (tipo <= 2 ? QStringLiteral("desconto de ") : QStringLiteral("acréscimo de ")) +
        (percentual
             ? platform::CurrToStr(janela.rDescontoAcrescimo) + QStringLiteral("%.")
             : QStringLiteral("R$ ") + FormataNumero(janela.rDescontoAcrescimo) + QStringLiteral(".")));
    // A discount in percent is the supervisor's to allow (a discount in value is checked on its item).
    if (janela.iTipoDescAcre == 1 &&
        !(m_venda->acoes().autoriza && m_venda->acoes().autoriza(8, janela.rDescontoAcrescimo))) {
        // A refusal, or having no autoriza callback, takes back both the type and the value stored
        // above and restores the usual help text. Left in place, they would still be pending for
        // the next item.
        m_venda->iTipoDescAcre = 0;
        m_venda->rDescontoAcrescimo = platform::Currency();
        m_tela->MostraLabelAjuda(m_venda->ajuda);
    }
}

void TRegistroVendaTela::ValorUnitario()
{
    if (!m_tela)
        return;
    // Works without a sale too, then with 2 decimal places. The accepted price stays on the screen
    // until TentaRegistrarItem passes it to the entry.
    TfmValorUnitario janela(m_tela->ValorUnitarioAlterado, m_venda ? m_venda->parametros().casasPreco : 2,
                            m_tela);
    if (executaModal(janela) == QDialog::Accepted)
        m_tela->ValorUnitarioAlterado = janela.ValorUnitarioAlterado;
}

void TRegistroVendaTela::Atalhos()
{
    if (!m_tela)
        return;
    // One shortcut window is kept and shown again. It forwards its keys to the command box's
    // handler, so the shortcuts keep working while it has the focus.
    if (!m_atalhos) {
        m_atalhos = new TfmAtalhos(m_tela);
        m_atalhos->repassaTecla = [this](QKeyEvent *evento) { m_tela->EditComandoKeyDown(evento); };
    }
    m_atalhos->bComposicao_Auto = m_tela->Configuracoes.bComposicao_Auto;
    m_atalhos->show();
    m_atalhos->raise();
}

void TRegistroVendaTela::FinalizaVenda(bool rapido)
{
    finalizaVenda(rapido, false);
}

// Closing that follows an import, using the screen's own quick-closing setting. Contingency is
// checked again afterwards, and if its timer is running the handler is called at once instead of
// waiting for the next tick.
void TRegistroVendaTela::FinalizaVendaImportacao()
{
    if (!m_tela)
        return;
    m_tela->OcultaFotoProduto();
    finalizaVenda(m_tela->FinalizaRapido, true);
    m_tela->VerificaContingencia(false);
    if (m_tela->TimerAutoContingency->isActive())
        m_tela->TimerAutoContingencyTimer();
}

// Common path of both closings. The hooks are copied into abertura, but the customer's sending
// data goes by pointer, so changes made during the closing are kept in m_envioCliente.
void TRegistroVendaTela::finalizaVenda(bool rapido, bool importacao)
{
    if (!m_tela || !m_venda)
        return;
    fechamento::TAberturaFechamento abertura;
    abertura.ganchos = ganchosFechamento;
    abertura.executaModal = executaModal;
    abertura.envio = &m_envioCliente;
    abertura.importacaoDireta = importacao;
    fechamento::FinalizaVendaTela(*m_tela, *m_venda, rapido, abertura);
    // A sale the confirm recorded (or discarded) is closed on the screen: its recording goes with the hub.
    if (!m_tela->bCupomAberto && m_venda->aberta())
        m_venda->FechaVenda();
    // Still open means the cashier came back from the closing, which may have changed the totals,
    // so the labels are redrawn.
    if (m_venda->aberta())
        atualizaTela();
}

// linhas is a count, so the last row has index linhas - 1. It needs an attached window and a grid
// that already has its model.
void TRegistroVendaTela::rolaCupom(int linhas)
{
    QTableView *g = m_tela->GridCupom;
    g->show();
    const int linha = linhas - 1;
    const int alturaLinha = g->verticalHeader()->defaultSectionSize();
    // Under its heading the list grows down, a row per item, to the bottom of the room laid out for it;
    // then the last item is scrolled into view.
    const int topo = m_tela->iInfLimiteCupom;
    // Leaves room for at least one row: if the grid has no "Fundo" property it reads as 0, and the
    // bottom becomes the top plus one row.
    const int fundo = qMax(topo + alturaLinha + 1, g->property("Fundo").toInt());
    // With rows of 40, top 200, bottom 500 and a window 1080 high, 3 rows take 1 + 3 * 41 = 124
    // and stay at the top. 8 rows would need 329, are cut to 300 and, as 328 exceeds that, the
    // list scrolls to the end.
    const int altura = qMin(int(m_tela->height() * 0.001) + linhas * (alturaLinha + 1), fundo - topo);
    g->setGeometry(g->x(), topo, g->width(), altura);
    if (linhas * (alturaLinha + 1) > altura) {
        g->setCurrentIndex(g->model()->index(linha, 0));
        g->scrollToBottom();
    } else {
        g->scrollToTop();
    }
    // The heading is placed so that its lower edge meets the top of the list.
    m_tela->PanelCabecalho->move(m_tela->PanelCabecalho->x(), topo - m_tela->PanelCabecalho->height());
}

// Copies the sale's texts and total to the labels. m_tela and m_venda are not tested here, so
// callers must have done it.
void TRegistroVendaTela::atualizaTela()
{
    m_tela->LabelDisplay->setText(m_venda->display);
    m_tela->LabelQtdValor->setText(m_venda->textoQuantidade);
    m_tela->LabelUnitarioValor->setText(m_venda->textoUnitario);
    m_tela->LabelSubTotalValor->setText(FormataNumero(m_venda->TotalVenda()));
}

void InstalaRegistroVenda(TGanchosCfe &ganchos)
{
    // The holder is shared by both hooks and the window's destroyed signal, so all three reach the
    // same object. It stays empty until preparaGanchosPrincipal runs.
    auto registro = std::make_shared<std::unique_ptr<TRegistroVendaTela>>();
    ganchos.preparaGanchosPrincipal = [registro](shared::TDM &dm, TGanchosPrincipal &g) {
        *registro = std::make_unique<TRegistroVendaTela>(dm);
        (*registro)->Instala(g);
    };
    // Expects preparaGanchosPrincipal to have run first; if the holder is empty, the window is
    // left without sale handling.
    ganchos.principalCriado = [registro](TFormPrincipal &tela) {
        if (!*registro)
            return;
        (*registro)->Liga(tela);
        // The open sale goes with the screen, while the data module is still there.
        QObject::connect(&tela, &QObject::destroyed, [registro] { registro->reset(); });
    };
}

} // namespace tavil::pos
