// The sale invoice window's lines as the line editor and the price table see them: the products and the
// taxes sections placed, the price table of the lines, the lines' stock locations, the taxes computed again.
#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

#include "backoffice/documents/sale/ui/billing_widget.h"

#include <QScopedValueRollback>

namespace tavil::backoffice::sale {

void TFormNFVenda::MontaProdutos()
{
    PanelDadosProdutos = new TSecaoNFVenda(QStringLiteral("PanelDadosProdutos"),
                                           QStringLiteral("Dados dos produtos/serviços"), 21, this);
    produtos = new TSecaoProdutosNFVenda(*this, PanelDadosProdutos->corpo);
    MontaBotoesImportacao(produtos->botoes);
    m_corpo->addWidget(PanelDadosProdutos);
}

void TFormNFVenda::MontaImpostos()
{
    PanelCalculoImp =
        new TSecaoNFVenda(QStringLiteral("PanelCalculoImp"), QStringLiteral("Cálculo do imposto"), 57, this);
    totais = new TSecaoTotaisNFVenda(*this, PanelCalculoImp->corpo);
    PanelCalculoImp->aoAbrir = [this](bool aberta) { totais->MostraFaixaTotais(aberta); };
    PanelCalculoImp->defineParteAberta(totais->parteAberta);
    m_corpo->addWidget(PanelCalculoImp);
}

void TFormNFVenda::ItensParaTabelaPreco()
{
    m_linhasTabPreco.clear();
    ClientDataSet &itens = dados.cdsNFV_Item;
    if (!itens.active())
        return;
    const int atual = itens.recNo();
    for (int n = 1; n <= itens.recordCount(); ++n) {
        itens.setRecNo(n);
        shared::TLinhaTabelaPreco l;
        l.iRecNo = n;
        l.iID_Identif = itens.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asInteger();
        l.iID_Tab_Preco = itens.fieldByName(QStringLiteral("ID_TAB_PRECO")).asInteger();
        l.cQtd = itens.fieldByName(QStringLiteral("QTD_ITEM")).asCurrency();
        l.cVl_Unit = itens.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency();
        l.cVl_Desconto = itens.fieldByName(QStringLiteral("VLR_DESC")).asCurrency();
        m_linhasTabPreco.push_back(l);
    }
    if (atual > 0)
        itens.setRecNo(atual);
}

int TFormNFVenda::Tabela_Preco() const
{
    return fraPesqTabelaPrecos->bUsar_Tab_Preco() ? fraPesqTabelaPrecos->Selecionada() : 0;
}

QString TFormNFVenda::CampoAtacadoItens() const
{
    return dados.estado.sCampoAtacadoItens == QLatin1String("ID_ESTOQUE")
               ? QStringLiteral("ID_ESTOQUE")
               : QStringLiteral("ID_IDENTIFICADOR");
}

bool TFormNFVenda::NaturezaAplicaTabPreco() const
{
    QString naoAplica;
    if (const int idNatureza = Campo("ID_NATOPE").toInt(); idNatureza > 0)
        naoAplica = sale_form::TCadastrosNFVenda(m_conexao).NaoAplicaTabPrecoNatureza(idNatureza);
    return NaturezaOperPrincipal_Aplicar_TabPreco(shared::CFOPDevolucaoRetorno(dados.estado.EditCFOP),
                                                  naoAplica);
}

bool TFormNFVenda::AplicaTabelaPrecoLinha(bool testar)
{
    TResult_Aplicacao r;
    Aplicar_TabelaPrecos_Item(dados, *this, NaturezaAplicaTabPreco(), testar, r);
    return r.tipo != tatp_NaoAlterou;
}

bool TFormNFVenda::AplicaTabelaPrecoLinhaEditada(bool testar)
{
    const QScopedValueRollback<bool> aviso(m_avisaAplicacaoParcial, true);
    return AplicaTabelaPrecoLinha(testar);
}

items::IHospedeItem::TTabelaNaLinha TFormNFVenda::TipoTabelaPrecoLinha()
{
    TResult_Aplicacao r;
    Aplicar_TabelaPrecos_Item(dados, *this, NaturezaAplicaTabPreco(), true, r);
    return r.tipo == tatp_NaoAlterou ? kTabelaNaoAltera
           : r.tipo == tatp_Desconto ? kTabelaDesconto
                                     : kTabelaUnitario;
}

items::IHospedeItem::TTabelaNaLinha TFormNFVenda::ModoTabelaPreco() const
{
    if (Tabela_Preco() <= 0)
        return kTabelaNaoAltera;
    const shared::TAlterar_TabPreco modo = fraPesqTabelaPrecos->Tabela_Preco().Alterar_Efetivo;
    return modo == shared::tatp_VlrUnitario_Item ? kTabelaUnitario
           : modo == shared::tatp_Desconto_Item  ? kTabelaDesconto
                                                 : kTabelaNaoAltera;
}

void TFormNFVenda::AvisaTabelaRemovida()
{
    fraPesqTabelaPrecos->Msg_TabelaRemovida();
}

void TFormNFVenda::VerificaLimiteCreditoAposMudanca()
{
    if (auto *w = qobject_cast<payments::TFaturamentoNFVendaWidget *>(SecaoFaturamento()))
        w->faturamento().VerificaLimiteCreditoAoSair();
}

void TFormNFVenda::RefazParcelasPeloPlano()
{
    auto *w = qobject_cast<payments::TFaturamentoNFVendaWidget *>(SecaoFaturamento());
    if (!w || !dados.CDSCONTA_RECEBER.active() || dados.CDSCONTA_RECEBER.isEmpty())
        return;
    w->faturamento().dblParcelamentoChange();
    w->Atualiza();
}

void TFormNFVenda::EspalhaParcelas()
{
    if (auto *w = qobject_cast<payments::TFaturamentoNFVendaWidget *>(SecaoFaturamento())) {
        w->faturamento().EspalhaParcelas();
        w->Atualiza();
    }
}

bool TFormNFVenda::ParcelasDePagamentos() const
{
    auto *w = qobject_cast<payments::TFaturamentoNFVendaWidget *>(SecaoFaturamento());
    return w && w->faturamento().cdsReceberTotal.active() && !w->faturamento().cdsReceberTotal.isEmpty();
}

bool TFormNFVenda::PodeAlterarQtdLinha()
{
    if (!fraPesqTabelaPrecos->bUsar_Tab_Preco())
        return true;
    ItensParaTabelaPreco();
    return fraPesqTabelaPrecos->PodeAlterarQtd_Item(dados.cdsNFV_Item.recNo());
}

void TFormNFVenda::CalculaImpostos()
{
    Recalcula([this] { sale::CalculaImpostos(dados, m_conexao); });
}

void TFormNFVenda::CalculaCreditoSimplesNacional()
{
    Recalcula([this] { sale::CalculaCreditoSimplesNacional(dados, m_conexao); });
    AnotaVinculosImportacao();
}

void TFormNFVenda::AnotaVinculosImportacao()
{
    if (!m_vinculosImportacao || dados.estado.bshowing)
        return;
    const QString antes = Campo("INF_COMP_EDIT").toString();
    const QString notas = m_vinculosImportacao(antes);
    if (notas != antes) {
        GravaCampo("INF_COMP_EDIT", notas);
        adicionais->MostraAdicionais();
    }
}

void TFormNFVenda::CalculaICMSMonofasicoRetido()
{
    if (dados.estado.bshowing)
        return;
    try {
        // above zero it replaces what the computation showed beside the totals
        if (sale::CalculaICMSMonofasicoRetido(dados, m_conexao) > platform::Currency())
            MostraCabecalho();
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
    }
}

void TFormNFVenda::Recalcula(const std::function<void()> &calculo)
{
    if (dados.estado.bshowing)
        return;
    dados.estado.EditCFOP = natureza->EditCFOP->text().trimmed();
    dados.estado.cbVendaInterna = natureza->cbVendaInterna->isChecked();
    dados.estado.bTransportadoraExibida = transporte->TemTransportadora();
    const bool avisouCFOP = dados.estado.MostrouMSG_CliUF;
    try {
        calculo();
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
    }
    MostraCabecalho();
    // A line's CFOP that cannot follow the invoice's state was reported: the nature is where to mend it.
    if (!avisouCFOP && dados.estado.MostrouMSG_CliUF)
        natureza->EditNatOperacao->setFocus();
}

// After lines were added: the weights when asked, the totals with the Simples Nacional credit texts, then
// the credit check when the invoice has a total (on the total the new lines make, not the one before them).
void TFormNFVenda::AtualizaAposItens(bool pesos)
{
    if (pesos) {
        try {
            sale::CalculaPesos(dados, m_conexao);
        } catch (const std::exception &e) {
            shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
        }
    }
    CalculaCreditoSimplesNacional();
    if (Campo("VLR_TOTAL").value<platform::Currency>().units() > 0)
        VerificaLimiteCreditoAposMudanca();
}

// --- lines --------------------------------------------------------------------------------------------

bool TFormNFVenda::CarregaDocumento(int codigo, const QString &tabela, const QString &coluna)
{
    m_prodLocaisDoc->docVinculado = {codigo, tabela, coluna};
    m_prodLocaisDoc->idFuncionario = qint16(shared::CodigoFuncionarioLogado);
    return m_prodLocaisDoc->consultarProdutoLocais();
}

bool TFormNFVenda::SubstituiLocaisDoItem(int numItem)
{
    return shared::SubstituiLocaisDoItem(m_prodLocaisDoc->produtoLocais, m_locaisEditor->produtoLocais,
                                         numItem);
}

bool TFormNFVenda::CopiaLocaisParaEditor(int numItem)
{
    return shared::CopiaLocaisDoItem(m_locaisEditor->produtoLocais, m_prodLocaisDoc->produtoLocais, numItem);
}

bool TFormNFVenda::MarcaLocaisComoExcluidos(int numItem)
{
    return shared::MarcaLocaisComoExcluidos(m_prodLocaisDoc->produtoLocais, numItem);
}

} // namespace tavil::backoffice::sale
