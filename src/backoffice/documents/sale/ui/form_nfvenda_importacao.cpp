// The window's side of the documents brought into the invoice: "Impor&tar" (the picker, the walk over the
// invoice's datasets and the closing steps done by the window and its billing section), "Devolução" (the
// return picker) and the future-delivery dialog made for the window through the form registry.
#include "backoffice/documents/sale/rules/cadastros_nfvenda.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include "backoffice/documents/sale/billing/faturamento_nfvenda.h"
#include "backoffice/documents/sale/imports/devolucao_automatica.h"
#include "backoffice/documents/sale/imports/importacao_documentos.h"
#include "backoffice/documents/sale/imports/vinculos_importacao.h"
#include "backoffice/documents/sale/model/vinculos_nfvenda.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/escolha_endereco_entrega_nfvenda.h"
#include "backoffice/documents/sale/ui/imports/form_entrega_futura.h"
#include "backoffice/documents/sale/ui/imports/form_importacoes.h"
#include "backoffice/documents/sale/ui/imports/form_pesquisa_devolucao.h"
#include "backoffice/documents/sale/ui/imports/rel_entrega_futura_cliente.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_adicionais_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_destinatario_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_emissao_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_copies.h"
#include "shared/routines/ui/custom_dialog.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice::sale {

namespace {

using namespace tavil::backoffice::sale_imports;

const QString kMaisDeUmCliente = QStringLiteral("Foi encontrado mais de um cliente para o CPF/CNPJ da venda "
                                                "selecionada.\rAltere o fornecedor se necessário.");

int NumeroCabecalho(TFormNFVenda &form, const char *campo)
{
    const auto &f = form.dados.CDSNFVENDA.fieldByName(QString::fromLatin1(campo));
    return f.isNull() ? 0 : f.asString().trimmed().toInt();
}

// The references typed by hand that the invoice holds, else those stored for it, into the search dialog.
void CarregaVinculos(TFormNFVenda &form, TFormNFVenda_Pesquisa_Devolucao &pesquisa)
{
    std::vector<TVinculoManual> vinculos = VinculosDaNota(form.dados);
    if (vinculos.empty())
        vinculos = LeVinculosManuais(form.conexao(), NumeroCabecalho(form, "ID_NFVENDA"));
    pesquisa.DefineVinculosManuais(std::move(vinculos));
}

// Whether the invoice's nature bills (GFR "F"); an invoice without a nature yet takes the document's payment.
bool NaturezaGeraFinanceiro(TFormNFVenda &form)
{
    const int idNatureza = NumeroCabecalho(form, "ID_NATOPE");
    if (idNatureza <= 0)
        return true;
    return sale_form::TCadastrosNFVenda(form.conexao()).GFRNatureza(idNatureza) == QLatin1String("F");
}

// The billing section's choices follow the payment form and plan the header holds now. A plan the
// documents put in the selector generates its instalments; with `sempre` the plan generates them even when
// it stays the one chosen (the documents' own payments are taken over those).
payments::TFaturamentoNFVendaWidget *SincronizaFaturamento(TFormNFVenda &form, bool sempre)
{
    auto *w = qobject_cast<payments::TFaturamentoNFVendaWidget *>(form.SecaoFaturamento());
    if (!w)
        return nullptr;
    payments::TFaturamentoNFVenda &fat = w->faturamento();
    const int forma = NumeroCabecalho(form, "ID_FMAPGTO");
    const int plano = NumeroCabecalho(form, "ID_PARCELA");
    const bool outraForma = forma > 0 && forma != fat.formaSelecionada;
    if (forma > 0 && (sempre || outraForma))
        fat.SelecionaFormaPagamento(forma);
    if (plano > 0 && (sempre || outraForma || plano != fat.planoSelecionado))
        fat.SelecionaParcelamento(plano);
    else if (sempre)
        w->AtualizaTotal();
    return w;
}

// The notice's extra sentence: empty when the invoice's nature applies price tables.
QString AvisaTabelaPrecosNaoAplicada(TFormNFVenda &form)
{
    if (form.NaturezaAplicaTabPreco())
        return {};
    return QStringLiteral("A Natureza da Operação Principal não aplica a Tabela de Preços. Se for "
                          "necessário reveja os "
                          "valores dos itens importados.");
}

} // namespace

void TFormNFVenda::MontaBotoesImportacao(QVBoxLayout *botoes)
{
    bitbtnImportar = new QPushButton(QStringLiteral("Impor&tar"), PanelDadosProdutos->corpo);
    bitbtnImportar->setObjectName(QStringLiteral("bitbtnImportar"));
    bitbtnImportar->setAutoDefault(false);
    btnDevolucao = new QPushButton(QStringLiteral("Devolução"), PanelDadosProdutos->corpo);
    btnDevolucao->setObjectName(QStringLiteral("btnDevolucao"));
    btnDevolucao->setAutoDefault(false);
    botoes->addWidget(bitbtnImportar);
    botoes->addWidget(btnDevolucao);
    connect(bitbtnImportar, &QPushButton::clicked, this, &TFormNFVenda::bitbtnImportarClick);
    connect(btnDevolucao, &QPushButton::clicked, this, &TFormNFVenda::btnDevolucaoClick);
}

void TFormNFVenda::bitbtnImportarClick()
{
    if (shared::CFOPDevolucaoRetorno(dados.estado.EditCFOP)) {
        shared::MostraMensagem(
            QStringLiteral("A natureza de operação selecionada é de devolução. Utilize o botão "
                           "Devolução para este CFOP."),
            platform::MessageKind::Warning);
        return;
    }
    // the imported lines follow a later change of nature when the user agrees
    if (natureza->cdsNat_Operacao.active() && !natureza->cdsNat_Operacao.isEmpty())
        dados.estado.CFOPAntigo =
            natureza->cdsNat_Operacao.fieldByName(QStringLiteral("CFOP")).asString().trimmed();
    // Model-02 notes: typed as the invoice's references, which its save writes. While the invoice holds
    // references typed on that page, the next press goes back to it.
    const auto abreModelo02 = [this] {
        TFormNFVenda_Pesquisa_Devolucao pesquisa(m_conexao, false, this);
        pesquisa.DefineModelo02();
        CarregaVinculos(*this, pesquisa);
        if (ExecutaDialogo(pesquisa) == QDialog::Accepted)
            VinculosParaNota(dados, pesquisa.VinculosManuais());
        const auto &v = dados.CDSNFVENDA_VINCULO_MANUAL;
        bReferenciasModelo02 = v.active() && !v.isEmpty();
        return bReferenciasModelo02;
    };
    if (dados.estado.sNFeVersao == QLatin1String("4.00")) {
        // A recorded invoice that references a model-02 note goes straight to those references.
        if (dados.estado.Tag == 1) {
            const std::vector<TVinculoManual> gravados =
                LeVinculosManuais(m_conexao, NumeroCabecalho(*this, "ID_NFVENDA"));
            if (!gravados.empty() && gravados.front().MODELO.trimmed() == QLatin1String("02")) {
                abreModelo02();
                return;
            }
        }
        // so does a new invoice whose model-02 references were typed in this window
        const auto &v = dados.CDSNFVENDA_VINCULO_MANUAL;
        if (dados.estado.Tag == 0 && bReferenciasModelo02 && v.active() && !v.isEmpty()) {
            abreModelo02();
            return;
        }
    }
    TFNFVendaImportacoes picker(m_conexao, this);
    const QDate emissao = dados.CDSNFVENDA.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
    if (emissao.isValid())
        picker.dt_filtrar = emissao;
    picker.sIndPres = dados.CDSNFVENDA.fieldByName(QStringLiteral("IND_PRES")).asString().trimmed();
    picker.sCFOP = dados.estado.EditCFOP;
    picker.bBraskNovo =
        shared::LeParametro(m_conexao, QStringLiteral("BRASK_NOVO")).trimmed() == QLatin1String("S");
    picker.abreModelo02 = abreModelo02;
    picker.abreItensCompra = [this] { ImportaItensCompra(); };
    const int resultado = ExecutaDialogo(picker);
    if (picker.PresencaRecusada()) {
        destinatario->dbcbxIND_PRES->setFocus();
        return;
    }
    if (resultado != QDialog::Accepted)
        return;
    const std::vector<TDocumentoMarcado> marcados = picker.Marcados();
    if (marcados.empty())
        return;
    // The lines already typed stay; the imported ones come after them.
    dados.cdsNFV_Item.checkBrowseMode();
    if (!dados.cdsNFV_Item.isEmpty() && picker.Origem() != oiNFe &&
        shared::CaixaMensagem(
            QStringLiteral("Já existem itens informados na nota em edição.\rConfirma a importação?"),
            QStringLiteral("Confirme"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    origemImportacao = picker.Origem();
    TOpcoesImportacao opcoes = picker.Opcoes();
    opcoes.NaturezaGeraFinanceiro = NaturezaGeraFinanceiro(*this);
    opcoes.UsaTabelaPrecos = fraPesqTabelaPrecos->bUsar_Tab_Preco();
    opcoes.DescontoNoTotalDAV =
        shared::LeParametro(m_conexao, QStringLiteral("NFV_IMPORTACAO_DAV_DESCONTO")).trimmed() !=
        QLatin1String("N");

    TPassosImportacao passos;
    passos.DefineCliente = [this](int idCliente) {
        if (NumeroCabecalho(*this, "ID_CLIENTE") == idCliente)
            return;
        destinatario->EditCliente->setText(QString::number(idCliente));
        destinatario->EditClienteKeyPress(Qt::Key_Return);
        destinatario->PanelClienteExit();
    };
    passos.DefineClientePorNome = [this](const QString &nome) {
        destinatario->EditCliente->setText(nome);
        destinatario->EditClienteKeyPress(Qt::Key_Return);
        destinatario->PanelClienteExit();
    };
    passos.EscolheItens = [] {
        const int r = shared::DialogoPersonalizado(
            QStringLiteral("Deseja importar:"), shared::mtConfirmation,
            shared::mbYes | shared::mbNo | shared::mbAll,
            QStringLiteral("Selecione os itens a serem importados"),
            {QStringLiteral("Produtos"), QStringLiteral("Serviços"), QStringLiteral("Todos")});
        return r == platform::ui::mrYes ? 3 : r == platform::ui::mrNo ? 4 : 5;
    };
    passos.EscolheLotesItem = [this] { produtos->BitBtnAlterarClick(); };
    passos.ImportaLocaisItemDAV = [this](int idPedido, int idIdentificador, platform::Currency qtd,
                                         int idItemPedido, int numItem) {
        shared::ImportaLocaisDoDocumento(shared::kImportaItemPedido, idPedido, ProdLocaisDoc(), numItem,
                                         idItemPedido, qtd, idIdentificador);
    };
    passos.TabelaPrecosEscolhida = [this] {
        return fraPesqTabelaPrecos->bUsar_Tab_Preco() && fraPesqTabelaPrecos->Selecionada() > 0;
    };
    passos.AvisaTabelaPrecosKit = [this] { fraPesqTabelaPrecos->Msg_ImpAplicar_TabPreco(); };
    passos.AplicaTabelaPrecosLinha = [this](int recNo) {
        TResult_Aplicacao r;
        const QScopedValueRollback<bool> aviso(m_avisaAplicacaoParcial, true);
        Aplicar_TabelaPrecos(dados.cdsNFV_Item, recNo, false, r);
        return r;
    };
    passos.TabelaPrecosDescontaLinhas = [this] {
        return fraPesqTabelaPrecos->bUsar_Tab_Preco() && fraPesqTabelaPrecos->Selecionada() > 0 &&
               ModoTabelaPreco() == kTabelaDesconto && NaturezaAplicaTabPreco();
    };
    passos.SelecionaTabelaPrecos = [this](int idTabela) {
        fraPesqTabelaPrecos->setTabelaPreco(idTabela, false, true);
    };
    passos.TestaTabelaPrecosLinha = [this](int recNo) {
        TResult_Aplicacao r;
        Aplicar_TabelaPrecos(dados.cdsNFV_Item, recNo, true, r);
        return r;
    };
    passos.Composicao = m_composicao.get();
    passos.CalculaImpostos = [this] { CalculaImpostos(); };
    // the DAV import computed its weights already
    passos.AtualizaAposItens = [this](int origem) {
        AtualizaAposItens(origem != sale_imports::oiDAV);
        produtos->AtualizaBotoesItens();
    };
    passos.EntraFaturamento = [this] { PanelFaturaEnter(); };
    // "&Recalcular Parcelas": the invoice's new total spread over the instalments the grid holds (their due
    // dates and bearers kept).
    passos.AtualizaParcelas = [this] {
        if (auto *w = SincronizaFaturamento(*this, false))
            w->RecalculaTodasParcelas();
    };
    passos.ImportaPagamentosDocumento = [this](const QString &tipo, int id) {
        auto *w = SincronizaFaturamento(*this, true);
        if (!w)
            return;
        w->faturamento().ImportaPagamentosDocumento(tipo == QLatin1String("DAV-OS")
                                                        ? payments::DocumentoPagamentosDAVOS()
                                                        : payments::DocumentoPagamentosDAV(),
                                                    id);
        w->Atualiza();
    };
    passos.DefineVendedor = [this](int idVendedor) {
        if (emissaoNota->EscolheVendedor(idVendedor))
            GravaCampo("ID_VENDEDOR", idVendedor);
    };
    // the documents' customers are sought by what the import types, not by the customer resolved before
    destinatario->EditCliente->setProperty("Tag", 0);
    // the documents of an earlier import are no longer the ones the notes follow
    m_vinculosImportacao = nullptr;
    const TResultadoImportacao r =
        ImportaDocumentos(m_conexao, dados, picker.Origem(), marcados, passos, opcoes);
    // the additional information names the documents the invoice came from
    if (r.fechamento && !r.importacaoCancelada) {
        m_vinculosImportacao = [this, origem = picker.Origem(), marcados,
                                semQuantidade = r.documentosSemQuantidade](const QString &texto) {
            return sale_imports::AnotaVinculosImportacao(m_conexao, texto, origem, marcados, semQuantidade);
        };
        AnotaVinculosImportacao();
    }
    // A DAV that does not bring its serials: the user gives them on the first line of such a product.
    if (r.fechamento && !r.importacaoCancelada && picker.Origem() == sale_imports::oiDAV &&
        shared::LeParametro(m_conexao, QStringLiteral("DAV-SOLICITA-SERIAL")).trimmed() !=
            QLatin1String("S")) {
        if (const int produto = sale_imports::ProdutoComSerialDoDAV(m_conexao, marcados.back().ID);
            produto > 0) {
            shared::MostraMensagem(QStringLiteral("Informe o serial para os itens importados."),
                                   platform::MessageKind::Information);
            platform::dataset::ClientDataSet &itens = dados.cdsNFV_Item;
            if (itens.locate(QStringLiteral("ID_IDENTIFICADOR"), produto))
                produtos->BitBtnAlterarClick();
        }
    }
    // "Venda Interna" as the last line without product or the last coupon line left it
    switch (std::exchange(dados.estado.iVendaInternaImportacao, 0)) {
    case 1:
        natureza->cbVendaInterna->setEnabled(true);
        break;
    case 2:
        natureza->cbVendaInterna->setEnabled(false);
        natureza->cbVendaInterna->setChecked(false);
        break;
    case 3:
        natureza->cbVendaInterna->setEnabled(false);
        break;
    default:
        break;
    }
    if (r.pagamentoTravado)
        if (auto *w = qobject_cast<payments::TFaturamentoNFVendaWidget *>(SecaoFaturamento()))
            for (QWidget *c :
                 {static_cast<QWidget *>(w->dblFormaPagtoSis), static_cast<QWidget *>(w->dblParcelamento)})
                c->setEnabled(false);
    // A coupon or an NFC-e/SAT sale was paid at the checkout: the billing section closes (a closed one stays
    // closed).
    if (r.pagamentoTravado &&
        (picker.Origem() == sale_imports::oiCupom || picker.Origem() == sale_imports::oiNFCeSAT) &&
        PanelFatura->aberta())
        ExpandePainel(PanelFatura);
    if (!r.tabelaPrecos.isEmpty())
        fraPesqTabelaPrecos->Msg_Doc_TabPreco(r.tabelaPrecos, AvisaTabelaPrecosNaoAplicada(*this));
    // Rental items come at their cost: an active price table chosen on the invoice is not applied to them.
    if (r.itensLocacao > 0 && fraPesqTabelaPrecos->bUsar_Tab_Preco() &&
        fraPesqTabelaPrecos->Selecionada() > 0 && NaturezaAplicaTabPreco() &&
        fraPesqTabelaPrecos->Tabela_Preco().Status == QLatin1String("A"))
        shared::MostraMensagem(QStringLiteral("Os itens do serviço da Locação são importados com o preço de "
                                              "custo.\r\nA Tabela de Preços não pode ser aplicada para esses "
                                              "itens."),
                               platform::MessageKind::Information);
    // "Usar endereço entrega" ticked without opening the address chooser.
    if (r.enderecoEntrega > 0) {
        enderecoEntrega->iID_END_CMPL = r.enderecoEntrega;
        enderecoEntrega->dbchbxEnderecoEntrega->setChecked(true);
    }
    // One NF-e reference per invoice.
    if (r.nfeReferenciada > 0)
        bitbtnImportar->setEnabled(false);
    if (r.formasPagamentoTravadas)
        if (auto *w = qobject_cast<payments::TFaturamentoNFVendaWidget *>(SecaoFaturamento()))
            w->BitBtnFormasPagamento->setEnabled(false);
}

void TFormNFVenda::ImportaItensCompra()
{
    TFormNFVenda_Pesquisa_Devolucao pesquisa(m_conexao, true, this);
    if (ExecutaDialogo(pesquisa) != QDialog::Accepted || pesquisa.ID_NFCompra() <= 0)
        return;
    TOpcoesBuscaNFC opcoes;
    opcoes.importacao = true;
    opcoes.emitenteSimples = sale_form::TCadastrosNFVenda(m_conexao).EmitenteSimples();
    const TResultadoBuscaNFC r =
        BuscaDadosNFC(m_conexao, dados, pesquisa.ID_NFCompra(), pesquisa.Linhas(), opcoes);
    cQtd_Devolvida = r.qtdDevolvida;
    bImpItensNFC = true;
    CalculaImpostos();
    MostraCabecalho();
    produtos->AtualizaBotoesItens();
    sale_imports::RegistraUsoImportacao(9);
    if (!r.aviso.isEmpty())
        shared::MostraMensagem(r.aviso, platform::MessageKind::Information);
}

void TFormNFVenda::btnDevolucaoClick()
{
    const QString cfop = dados.estado.EditCFOP;
    if (!shared::CFOPDevolucaoRetorno(cfop) && !shared::CFOPSaidaRemessaRetorno(cfop)) {
        shared::MostraMensagem(QStringLiteral("Necessário selecionar uma Natureza da Operação de devolução."),
                               platform::MessageKind::Warning);
        natureza->EditNatOperacao->setFocus();
        return;
    }
    TFormNFVenda_Pesquisa_Devolucao picker(m_conexao, false, this);
    picker.DefineBuscaDeRetorno(shared::CFOPSaidaRemessaRetorno(cfop));
    // the invoice opened for the partial return of one purchase: its lines, every quantity typed by the user
    if (DevolucaoParcial && ID_NFDevolucaoCompra > 0)
        picker.DefineDevolucaoParcial(ID_NFDevolucaoCompra);
    CarregaVinculos(*this, picker);
    if (ExecutaDialogo(picker) != QDialog::Accepted)
        return;
    // they stay with the invoice, whose save writes them
    VinculosParaNota(dados, picker.VinculosManuais());
    AcrescentaReferenciasVinculos(dados, picker.VinculosManuais());
    if (picker.ID_NFCompra() <= 0) {
        MostraCabecalho();
        return;
    }
    TOpcoesBuscaNFC opcoes;
    opcoes.integral = picker.chbxDevolucaoTotal->isChecked();
    opcoes.emitenteSimples = sale_form::TCadastrosNFVenda(m_conexao).EmitenteSimples();
    opcoes.retReferenciar = picker.bRetReferenciar;
    const TResultadoBuscaNFC r =
        BuscaDadosNFC(m_conexao, dados, picker.ID_NFCompra(), picker.Linhas(), opcoes);
    cQtd_Devolvida = r.qtdDevolvida;
    // The supplier becomes the recipient; among several customers of its CNPJ, the one named after it.
    if (!r.cnpjFornecedor.isEmpty()) {
        destinatario->EditCliente->setText(r.cnpjFornecedor);
        destinatario->EditClienteKeyPress(Qt::Key_Return);
        if (destinatario->EscolheEntreClientesEncontrados(r.nomeFornecedor))
            shared::MostraMensagem(kMaisDeUmCliente, platform::MessageKind::Information);
        destinatario->PanelClienteExit();
    }
    // the nature stays as the return was loaded for it
    natureza->EditNatOperacao->setEnabled(false);
    CalculaImpostos();
    MostraCabecalho();
    produtos->AtualizaBotoesItens();
    if (!r.aviso.isEmpty())
        shared::MostraMensagem(r.aviso, platform::MessageKind::Information);
}

bool TFormNFVenda::DevolucaoSemVinculo()
{
    std::vector<TVinculoManual> vinculos = VinculosDaNota(dados);
    if (!dados.CDSNFVENDA_VINCULO_MANUAL.active())
        vinculos = LeVinculosManuais(m_conexao, iID_NFVenda);
    return std::any_of(vinculos.begin(), vinculos.end(),
                       [](const TVinculoManual &v) { return v.STATUSGRAVACAO != QLatin1String("D"); });
}

void TFormNFVenda::CarregaDevolucaoAutomatica()
{
    if (ID_NFDevolucaoCompra <= 0)
        return;
    const QString ajuste = shared::LeParametro(m_conexao, QStringLiteral("DEVOL_AUTO_COMPRA_ID_NATOPER"));
    // the nature as if typed and confirmed, so that the lines take its CFOP
    const TDevolucaoAutomatica devolucao = NaturezaDevolucaoAutomatica(m_conexao, ajuste);
    natureza->EditNatOperacao->setText(devolucao.DescricaoNatureza);
    if (devolucao.ID_NATOPE > 0) {
        natureza->EditNatOperacaoKeyPress(Qt::Key_Return);
        natureza->PanelNatOperacaoExit();
    }
    natureza->EditCFOP->setText(dados.estado.EditCFOP);
    if (DevolucaoParcial) {
        btnDevolucaoClick();
        return;
    }

    const TClienteFornecedor cliente = ClienteDoFornecedor(m_conexao, ID_NFDevolucaoCompra);
    int idCliente = cliente.idCliente;
    if (cliente.quantos > 1)
        shared::MostraMensagem(kMaisDeUmCliente, platform::MessageKind::Information);
    else if (cliente.quantos == 0 && cliente.idFornecedor > 0)
        idCliente = shared::CopiaFornecedorParaCliente(cliente.idFornecedor);
    destinatario->EditCliente->setText(QString::number(idCliente));
    if (idCliente > 0) {
        destinatario->EditClienteKeyPress(Qt::Key_Return);
        if (destinatario->cdsCliente.active() && !destinatario->cdsCliente.isEmpty())
            destinatario->PanelClienteExit();
    }

    sale_imports::CarregaDevolucaoAutomatica(m_conexao, dados, ID_NFDevolucaoCompra, ajuste,
                                             sale_form::TCadastrosNFVenda(m_conexao).EmitenteSimples());
    CalculaImpostos();
    MostraCabecalho();
    produtos->AtualizaBotoesItens();
    if (!shared::CFOPSaidaRemessaRetorno(dados.estado.EditCFOP))
        shared::MostraMensagem(
            QStringLiteral("Confirme todos os dados antes de finalizar essa nota fiscal de "
                           "Devolução."),
            platform::MessageKind::Information);
}

void InstalaEntregaFuturaNFVenda()
{
    InstalaRelatorioEntregaFutura();
    shared::RegistraFormulario(QStringLiteral("TFormEntregaFutura"), [](QWidget *dono) -> QWidget * {
        auto *janela = qobject_cast<TFormNFVenda *>(dono);
        if (!janela)
            return new TFormEntregaFutura(*shared::ConexaoPrincipal, 0, 0, dono);
        auto *dialogo = new TFormEntregaFutura(janela->conexao(), NumeroCabecalho(*janela, "ID_CLIENTE"),
                                               NumeroCabecalho(*janela, "ID_NFVENDA"), dono);
        // What the invoice already delivers is counted before the dialog is shown.
        platform::dataset::ClientDataSet &itens = janela->dados.cdsNFV_Item;
        itens.checkBrowseMode();
        const int atual = itens.isEmpty() ? 0 : itens.recNo();
        for (itens.first(); !itens.eof(); itens.next())
            if (itens.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString() != QLatin1String("D"))
                dialogo->AddItemNotaAtual(itens.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger(),
                                          itens.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency());
        if (atual > 0)
            itens.setRecNo(atual);
        return dialogo;
    });
}

} // namespace tavil::backoffice::sale
