#include "backoffice/documents/purchase/ui/devolucao_venda_nfcompra.h"
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_dados_adicionais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_numero_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_totais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"

#include <QCheckBox>

#include "shared/routines/browse/module_rights.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;

// --- opening --------------------------------------------------------------------------------------------

bool TFormNFCompra::FormShow()
{
    bshowing = true;
    // an employee without any right on the supplier registration registers no supplier or carrier from here
    if (shared::CodigoFuncionarioLogado > 0) {
        const bool registra = shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 2) !=
                              QLatin1String(shared::kSemAcesso);
        fornecedor->BitBtnNovoFornecedor->setEnabled(registra);
        transporte->BitBtnNovoTransportador->setEnabled(registra);
    }
    ufEmitente = TCadastrosNFCompra(m_conexao).UfEmitente();
    // the employee's search mode of the purchase module
    // (the nature search starts in the same mode)
    switch (ModoPesquisaCompra(m_conexao, shared::CodigoFuncionarioLogado)) {
    case items::TModoPesquisa::CampoInteiro:
        fornecedor->mniCampoInteiro->setChecked(true);
        natureza->mniNatCampoInteiro->setChecked(true);
        break;
    case items::TModoPesquisa::Contendo:
        fornecedor->mniContendo->setChecked(true);
        natureza->mniNatContendo->setChecked(true);
        break;
    default:
        fornecedor->mniComecandoCom->setChecked(true);
        natureza->mniNatComecandoCom->setChecked(true);
    }
    if (Tag != 0) {
        const bool aberta = CarregaNotaGravada();
        itens->AtualizaBotoesItens();
        bshowing = false;
        if (aberta)
            CalculaImpostosAbertura();
        return aberta;
    }
    PreparaNovaNota();
    itens->AtualizaBotoesItens();
    if (ID_NFDevolucaoVenda > 0 && !devolucaoVenda->DevolucaoAutomaticaVenda()) {
        bshowing = false;
        return false;
    }
    if (natureza->EditNatOperacao->text().trimmed().isEmpty())
        natureza->EditNatOperacao->setText(shared::UltimaNaturezaOperacao(QStringLiteral("NFCOMPRA")));
    natureza->CarregaNaturezaInicial(QString());
    auto &e = dados.estado;
    if (ID_NFDevolucaoVenda <= 0 || DevolucaoParcial) {
        dados.GravaCampoCabecalho("VLR_FRETE", QVariant::fromValue(platform::Currency()));
        dados.GravaCampoCabecalho("VLR_SEGURO", QVariant::fromValue(platform::Currency()));
    }
    if (ID_NFDevolucaoVenda <= 0) {
        // the purchase integration account the main window reads at start-up
        fatura->MostraPlanoContas(
            shared::LeParametro(m_conexao, QStringLiteral("CTA_COMPRA_MERC")).trimmed().toInt());
        e.sVLR_BC_ICMS_DG = QStringLiteral("N");
    }
    {
        const int i = dblComprador->findData(int(shared::CodigoFuncionarioLogado));
        dblComprador->setCurrentIndex(i > 0 ? i : 0);
    }
    // a new purchase takes the discount off the ICMS and IPI bases until the user says otherwise
    {
        purchase::TBasesICMS icms = purchase::LeCodigoBase(dados.CampoCabecalho("CODIGO_BASE").toInt());
        purchase::TBasesIPI ipi = purchase::LeCodigoBaseIPI(dados.CampoCabecalho("CODIGO_BASE_IPI").toInt());
        icms.desconto = ipi.desconto = true;
        dados.GravaCampoCabecalho("CODIGO_BASE", purchase::GravaCodigoBase(icms));
        dados.GravaCampoCabecalho("CODIGO_BASE_IPI", purchase::GravaCodigoBaseIPI(ipi));
        totais->PanelConfBaseEnter();
        totais->pnlIPIEnter();
    }
    if (bNotaFiscal)
        ConfiguraNotaFiscalPropria();
    const TPadroesNFCompra &padroes = PadroesNFCompra();
    dados.GravaCampoCabecalho("IMPORTADO_XML", QStringLiteral("N"));
    dados.GravaCampoCabecalho("IND_PRES", padroes.indPres.isEmpty() ? QStringLiteral("1") : padroes.indPres);
    dados.GravaCampoCabecalho("IND_INTERMED",
                              padroes.indIntermed.isEmpty() ? QVariant() : QVariant(padroes.indIntermed));
    dados.GravaCampoCabecalho("ID_INTERMED",
                              padroes.idIntermed.isEmpty() ? QVariant() : QVariant(padroes.idIntermed));
    dados.GravaCampoCabecalho("ENDERECO_ENTREGA", QStringLiteral("N"));
    dbcbxIND_PRES->setCurrentIndex(dbcbxIND_PRES->findText(
        dados.CampoCabecalho("IND_PRES") + QStringLiteral(" - "), Qt::MatchStartsWith));
    CarregaEstadoEmpresa();
    AplicaFormatosNFCompra(dados);
    adicionais->MostraDadosAdicionais();
    bshowing = false;
    CalculaImpostosAbertura();
    if (ID_NFDevolucaoVenda > 0)
        itens->DBGridListaProdutos->setFocus();
    else
        (bNotaFiscal ? static_cast<QWidget *>(fornecedor->EditFornecedor)
                     : static_cast<QWidget *>(numero->C4DBEditNF_NUMERO))
            ->setFocus();
    // a partial return of a sale: its items are picked at once
    if (ID_NFDevolucaoVenda > 0 && DevolucaoParcial)
        devolucaoVenda->btnDevolucaoClick();
    return true;
}

// The tax computation once the window has opened (it stays idle while the opening runs).
void TFormNFCompra::CalculaImpostosAbertura()
{
    auto &e = dados.estado;
    e.bshowing = false;
    e.ufEmitente = ufEmitente;
    e.sEstado = sEstado;
    e.bNotaFiscal = bNotaFiscal;
    e.bNFC_Eletronica = bNFC_Eletronica;
    e.bconfirmou_emitir_nfvenda = bconfirmou_emitir_nfvenda;
    e.iid_cliente = iid_cliente;
    e.dblTransportadora = transporte->dblTransportadora->currentText();
    purchase::CalculaImpostos(dados, m_conexao);
    totais->HabilitaBases();
}

// A new document's header: the server's date and time, series and model "1", the last volume kind and brand,
// the lists; the carrier is chosen by the combo (its CNPJ is not shown).
void TFormNFCompra::PreparaNovaNota()
{
    dados.NovaNota();
    auto &e = dados.estado;
    e.FID_NFDevolucaoVenda = ID_NFDevolucaoVenda;
    e.FDevolucaoParcial = DevolucaoParcial;
    e.bDevolucaoVenda = bDevolucaoVenda;
    e.bNotaFiscal = bNotaFiscal;
    e.iID_END_CMPL = 0;
    auto &h = dados.CDSNFCOMPRA();
    h.edit();
    const QDateTime agoraServidor = agora();
    h.fieldByName(QStringLiteral("DT_EMISSAO")).setValue(QDateTime(agoraServidor.date(), QTime(0, 0)));
    h.fieldByName(QStringLiteral("DT_ENTRADA")).setValue(agoraServidor);
    h.fieldByName(QStringLiteral("HR_ENTRADA"))
        .setValue(QTime(agoraServidor.time().hour(), agoraServidor.time().minute()));
    h.fieldByName(QStringLiteral("NF_SERIE")).setAsString(QStringLiteral("1"));
    h.fieldByName(QStringLiteral("NF_MODELO")).setAsString(QStringLiteral("1"));
    const TPadroesNFCompra &padroes = PadroesNFCompra();
    if (!padroes.especie.isEmpty())
        h.fieldByName(QStringLiteral("ESPECIE")).setAsString(padroes.especie);
    if (!padroes.marca.isEmpty())
        h.fieldByName(QStringLiteral("MARCA")).setAsString(padroes.marca);
    h.fieldByName(QStringLiteral("PROD_REV")).setAsString(QStringLiteral("N"));
    h.fieldByName(QStringLiteral("VLR_DESC")).setValue(QVariant::fromValue(platform::Currency()));
    // a new purchase starts without transport ("9"), as if that item had been chosen and left
    h.fieldByName(QStringLiteral("TIPO_FRETE")).setAsString(QStringLiteral("9"));
    PreencheListas();
    transporte->MostraTransportadora(0);
    transporte->EditCNPJTransp->hide();
    transporte->LabelCNPJTransportadora->hide();
    transporte->ComboBoxFreteEnter();
    transporte->ComboBoxFreteExit();
    if (bDevolucaoVenda)
        natureza->EditNatOperacao->setText(
            shared::LeParametro(m_conexao, QStringLiteral("NAT_OPERACAO_DEV_VENDA")));
}

// The buyers (V_FUNC_COMPRADOR) and the active carriers, each list with an empty first row; the billing's
// lists.
void TFormNFCompra::PreencheListas()
{
    dblComprador->clear();
    dblComprador->addItem(QString(), 0);
    for (const TOpcaoCadastro &c : TCadastrosNFCompra(m_conexao).Compradores())
        dblComprador->addItem(c.nome, c.id);
    transporte->PreencheTransportadoras();
    // the billing's lists and what the header holds
    faturamento.Abre();
    fatura->Atualiza();
    transporte->MostraTransporte();
}

// A recorded purchase: read whole or not opened; its supplier settled as if its code were typed, the
// nature, presence indicator, buyer and carrier shown, the billing in the mode of its payment form.
bool TFormNFCompra::CarregaNotaGravada()
{
    dados.estado.bNotaFiscal = bNotaFiscal;
    abertura = AbreNFCompraGravada(dados, m_conexao, Tag);
    if (!abertura.aberta) {
        shared::MostraMensagem(abertura.mensagem, platform::MessageKind::Warning);
        return false;
    }
    PreencheListas();
    natureza->EditNatOperacao->setText(abertura.descricaoNatureza);
    natureza->CarregaNaturezaInicial(abertura.cfopNatureza);
    const QString presenca = dados.CampoCabecalho("IND_PRES");
    dbcbxIND_PRES->setCurrentIndex(
        presenca.isEmpty() ? -1
                           : dbcbxIND_PRES->findText(presenca + QStringLiteral(" - "), Qt::MatchStartsWith));
    dblComprador->setCurrentIndex(
        std::max(0, dblComprador->findData(dados.CampoCabecalho("ID_COMPRADOR").toInt())));
    // a carrier that is no longer active leaves the list without a row (activation refuses the change)
    transporte->dblTransportadora->setCurrentIndex(
        abertura.idTransportadora > 0 ? transporte->dblTransportadora->findData(abertura.idTransportadora)
                                      : 0);
    if (abertura.idFornecedor > 0) {
        fornecedor->EditFornecedor->setText(QString::number(abertura.idFornecedor));
        fornecedor->EditFornecedor->setProperty("Tag", 0);
        fornecedor->PesquisaFornecedor();
        if (fornecedor->cdsFornecedor.active() && !fornecedor->cdsFornecedor.isEmpty())
            fornecedor->PanelFornecedorExit();
        fornecedor->MostraGradeFornecedor(false);
    }
    transporte->MostraTransportadora(abertura.idTransportadora);
    transporte->ComboBoxUF_VEICULO->setCurrentIndex(
        std::max(0, transporte->ComboBoxUF_VEICULO->findText(dados.CampoCabecalho("UF_VEICULO"))));
    // the store's own entry NF-e of one of its sale invoices
    if (abertura.idClienteNotaPropria > 0) {
        bNFC_Eletronica = dados.estado.bNFC_Eletronica = true;
        iid_cliente = dados.estado.iid_cliente = abertura.idClienteNotaPropria;
        for (QWidget *w : {static_cast<QWidget *>(numero->C4DBEditNF_NUMERO),
                           static_cast<QWidget *>(numero->DBEditNF_SERIE),
                           static_cast<QWidget *>(numero->C4DBEditNF_MODELO)})
            w->setEnabled(false);
        bNotaFiscal = true;
    }
    if (bNotaFiscal)
        ConfiguraNotaFiscalPropria();
    CarregaEstadoEmpresa();
    AplicaFormatosNFCompra(dados);
    adicionais->MostraDadosAdicionais();
    fatura->AlternaModoPagamentos(abertura.pagamentosMultiplos);
    // a recorded purchase takes no supplier XML: its items and values are those it was saved with
    itens->bitbtnImportarXML->setEnabled(false);
    DestacaSecao(PanelDadosProdutos);
    // after the nature, the buyer
    dblComprador->setFocus();
    return true;
}

bool TFormNFCompra::FormActivate()
{
    if (Tag == 0 || m_fechando)
        return true;
    const bool fornecedorAtivo = fornecedor->cdsFornecedor.active() && !fornecedor->cdsFornecedor.isEmpty();
    // the carrier combo lists the active carriers only: a recorded one missing from it is inactive
    const QString recusa = RecusaAtivacaoNFCompra(
        fornecedorAtivo, dados.CampoCabecalho("ID_TRANSPORTA").toInt(),
        transporte->dblTransportadora->currentIndex() > 0, abertura.nomeTransportadora);
    if (recusa.isEmpty())
        return true;
    if (!fornecedorAtivo)
        fornecedor->EditFornecedor->setText(abertura.nomeFornecedor);
    shared::MostraMensagem(recusa, platform::MessageKind::Information);
    // closed without the close questions: nothing was changed
    m_fechando = true;
    bshowing = true;
    if (QWidget *foco = QApplication::focusWidget(); foco && isAncestorOf(foco))
        foco->clearFocus();
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return false;
}

void TFormNFCompra::ConfiguraNotaFiscalPropria()
{
    bNotaFiscal = true;
    setWindowTitle(QStringLiteral("Nota Fiscal de Entrada"));
    const QColor cor = numero->ConfiguraNotaFiscalPropria();
    for (QLabel *l : {PanelDestinatario->rotulo, PanelDadosProdutos->rotulo, PanelCalculoImp->rotulo,
                      PanelFatura->rotulo, PanelDadosTransportadora->rotulo, PanelDadosAdicionais->rotulo}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
}

void TFormNFCompra::CarregaEstadoEmpresa()
{
    sEstado = shared::UFDaCidade(TCadastrosNFCompra(m_conexao).CidadeEmitente());
}

bool TFormNFCompra::VerificaNFDuplicada(const QString &numero, const QString &serie, const QString &modelo,
                                        const QString &idFornec, const QString &idNFCompra)
{
    return duplicidade.VerificaNFDuplicada(m_conexao, numero, serie, modelo, idFornec, idNFCompra);
}

} // namespace tavil::backoffice::purchase_form
