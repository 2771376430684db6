// The sale invoice window's items grid: the line editor's opening, the line buttons, the price table of the
// lines, the taxes computed again; the place of the taxes and totals section.
#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"

namespace tavil::backoffice::sale {

void TFormNFVenda::MontaProdutos()
{
    PanelDadosProdutos = new TSecaoNFVenda(QStringLiteral("PanelDadosProdutos"),
                                           QStringLiteral("Dados dos produtos/serviços"), 21, this);
    auto *linha = new QHBoxLayout(PanelDadosProdutos->corpo);
    linha->setContentsMargins(0, 0, 0, 0);
    DBGridItens = new platform::ui::DBGrid(PanelDadosProdutos->corpo);
    DBGridItens->setObjectName(QStringLiteral("DBGridItens"));
    DBGridItens->setMinimumHeight(120);
    dsItens->setDataSet(&dados.cdsNFV_Item);
    DBGridItens->setDataSource(dsItens.get());
    DBGridItens->setColumns({GridColumn{QStringLiteral("NUM_ITEM"), QStringLiteral("Item"), 35},
                             GridColumn{QStringLiteral("ID_ESTOQUE"), QStringLiteral("Código"), 55},
                             GridColumn{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 230},
                             GridColumn{QStringLiteral("CFOP"), QStringLiteral("CFOP"), 40},
                             GridColumn{QStringLiteral("CST"), QStringLiteral("CST"), 35},
                             GridColumn{QStringLiteral("UNI_MEDIDA"), QStringLiteral("Un"), 30},
                             GridColumn{QStringLiteral("QTD_ITEM"), QStringLiteral("Qtde"), 55},
                             GridColumn{QStringLiteral("VLR_UNIT"), QStringLiteral("Unitário"), 65},
                             GridColumn{QStringLiteral("VLR_DESC"), QStringLiteral("Desconto"), 60},
                             GridColumn{QStringLiteral("VLR_TOTAL"), QStringLiteral("Total"), 70}});
    linha->addWidget(DBGridItens, 1);
    auto *botoes = new QVBoxLayout;
    BitBtnNovo = Botao(PanelDadosProdutos->corpo, "BitBtnNovo", QStringLiteral("&Incluir"));
    BitBtnAlterar = Botao(PanelDadosProdutos->corpo, "BitBtnAlterar", QStringLiteral("&Alterar"));
    BitBtnExcluir = Botao(PanelDadosProdutos->corpo, "BitBtnExcluir", QStringLiteral("&Excluir"));
    botoes->addWidget(BitBtnNovo);
    botoes->addWidget(BitBtnAlterar);
    botoes->addWidget(BitBtnExcluir);
    botoes->addStretch();
    linha->addLayout(botoes);
    MontaBotoesImportacao(botoes);
    m_corpo->addWidget(PanelDadosProdutos);
    connect(BitBtnNovo, &QPushButton::clicked, this, &TFormNFVenda::BitBtnNovoClick);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &TFormNFVenda::BitBtnAlterarClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TFormNFVenda::BitBtnExcluirClick);
    connect(DBGridItens, &platform::ui::DBGrid::dblClick, this, &TFormNFVenda::BitBtnAlterarClick);
    DBGridItens->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Delete) {
            BitBtnExcluirClick();
            return true;
        }
        return false;
    };
}

void TFormNFVenda::MontaImpostos()
{
    PanelCalculoImp =
        new TSecaoNFVenda(QStringLiteral("PanelCalculoImp"), QStringLiteral("Cálculo do imposto"), 57, this);
    totais = new TSecaoTotaisNFVenda(*this, PanelCalculoImp->corpo);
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

bool TFormNFVenda::NaturezaAplicaTabPreco() const
{
    QString naoAplica;
    if (const int idNatureza = Campo("ID_NATOPE").toInt(); idNatureza > 0) {
        platform::db::Transaction t(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
        platform::db::Query q(
            m_conexao,
            QStringLiteral("select NAO_APLICA_TAB_PRECO from TB_NAT_OPERACAO where ID_NATOPE = :ID"), &t);
        q.param(QStringLiteral("ID")).setInteger(idNatureza);
        q.open();
        naoAplica = q.eof() ? QString() : q.field(0).asString();
    }
    return NaturezaOperPrincipal_Aplicar_TabPreco(shared::CFOPDevolucaoRetorno(dados.estado.EditCFOP),
                                                  naoAplica);
}

bool TFormNFVenda::AplicaTabelaPrecoLinha(bool testar)
{
    TResult_Aplicacao r;
    Aplicar_TabelaPrecos_Item(dados, *this, NaturezaAplicaTabPreco(), testar, r);
    return r.tipo != tatp_NaoAlterou;
}

void TFormNFVenda::CalculaImpostos()
{
    if (dados.estado.bshowing)
        return;
    dados.estado.EditCFOP = EditCFOP->text().trimmed();
    dados.estado.cbVendaInterna = cbVendaInterna->isChecked();
    dados.estado.bTransportadoraExibida = transporte->TemTransportadora();
    try {
        sale::CalculaImpostos(dados, m_conexao);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
    }
    MostraCabecalho();
    if (aoCalcular)
        aoCalcular();
}

void TFormNFVenda::AtualizaBotoesItens()
{
    const bool temLinhas = !dados.cdsNFV_Item.isEmpty();
    BitBtnAlterar->setEnabled(temLinhas);
    BitBtnExcluir->setEnabled(temLinhas);
}

// --- lines --------------------------------------------------------------------------------------------

void TFormNFVenda::AbreEditorItem(bool novaLinha)
{
    // The editor starts from the line's own location entries (none: the product's places).
    m_locaisEditor->produtoLocais.clear();
    if (!novaLinha)
        carregarLocaisParaAlteracao(dados, *this);
    items::TFormCadItem f(this, m_conexao, *this, m_composicao.get());
    f.Tag = items::kModoVenda;
    f.scfop_ultimo = dados.estado.EditCFOP;
    f.scliente_uf = dados.estado.sEstado;
    f.semitente_uf = ufEmitente;
    f.sIND_IE_DEST_Item = sIND_IE_DEST;
    f.bClienteAtacado = lblAtacado->isVisible();
    f.sAlteracao = novaLinha ? QString() : QStringLiteral("S");
    f.modoPesquisa = modoPesquisa;
    f.EscolheIndicadorTributacao = [this](int atual) -> std::optional<QVariantMap> {
        TformInformaIndTrib d(this);
        if (atual > 0) {
            // The line's indicator is only shown: the list is filled when the dialog opens.
            QTimer::singleShot(0, &d, [&d, atual] {
                d.dblIndTrib->setKeyValue(atual);
                d.dblIndTrib->setEnabled(false);
            });
        }
        if (executaDialogo(d) != QDialog::Accepted || atual > 0)
            return std::nullopt;
        QVariantMap indicador;
        for (int i = 0; i < d.CDSALTERACAO.fieldCount(); ++i)
            indicador.insert(d.CDSALTERACAO.field(i).fieldName(), d.CDSALTERACAO.field(i).value());
        return indicador;
    };
    f.FormShow();
    const int resultado = executaEditorItem(f);
    ClientDataSet &l = dados.cdsNFV_Item;
    if (resultado != QDialog::Accepted && l.state() != platform::dataset::DataSetState::Browse)
        l.cancel();
    if (resultado == QDialog::Accepted && !l.isEmpty())
        atualizarProdutoLocais(*this, l.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).asString(),
                               dados.NumItemAtual());
    m_locaisEditor->produtoLocais.clear();
    CalculaImpostos();
    AtualizaBotoesItens();
}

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

void TFormNFVenda::BitBtnNovoClick()
{
    if (!BitBtnNovo->isEnabled())
        return;
    // A price table with a minimum quantity: no new line while an earlier one has no quantity (the frame
    // tells why and the grid moves to it).
    if (fraPesqTabelaPrecos->bUsar_Tab_Preco() && !dados.cdsNFV_Item.isEmpty()) {
        ItensParaTabelaPreco();
        int linha = 0;
        if (fraPesqTabelaPrecos->ItemAnterior_SemQtde(dados.cdsNFV_Item.recNo(), true, &linha)) {
            if (linha > 0)
                dados.cdsNFV_Item.setRecNo(linha);
            return;
        }
    }
    if (dados.estado.EditCFOP.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Informe a natureza de operação."),
                               platform::MessageKind::Information);
        EditNatOperacao->setFocus();
        return;
    }
    const sale_form::TLimiteLinhas limite =
        sale_form::VerificaLimiteLinhas(Campo("NF_MODELO").toString(), dados.cdsNFV_Item.recordCount());
    if (!limite.mensagem.isEmpty())
        shared::MostraMensagem(limite.mensagem, limite.bloqueia ? platform::MessageKind::Warning
                                                                : platform::MessageKind::Information);
    if (limite.bloqueia)
        return;
    sale_form::IncluiLinhaNota(dados);
    AbreEditorItem(true);
}

void TFormNFVenda::BitBtnAlterarClick()
{
    if (dados.cdsNFV_Item.isEmpty())
        return;
    dados.cdsNFV_Item.edit();
    AbreEditorItem(false);
}

void TFormNFVenda::BitBtnExcluirClick()
{
    dados.estado.TEM_ST = 0;
    if (!BitBtnExcluir->isEnabled() || dados.cdsNFV_Item.isEmpty())
        return;
    // A later line of the same product that carries a price table is deleted first (the frame tells so and
    // the grid moves to it).
    if (fraPesqTabelaPrecos->bUsar_Tab_Preco()) {
        ItensParaTabelaPreco();
        int linha = 0;
        if (!fraPesqTabelaPrecos->PodeExcluir_Item(dados.cdsNFV_Item.recNo(), &linha)) {
            if (linha > 0)
                dados.cdsNFV_Item.setRecNo(linha);
            return;
        }
    }
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão?"),
                              QStringLiteral("Remoção do item selecionado"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // The line's locations are given back when the invoice is saved.
    marcarLocalComoExcluido(dados, *this);
    if (sale_form::ExcluiLinhaNota(dados))
        CalculaImpostos();
    AtualizaBotoesItens();
}

} // namespace tavil::backoffice::sale
