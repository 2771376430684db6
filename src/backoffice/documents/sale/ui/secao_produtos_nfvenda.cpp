#include "backoffice/documents/sale/ui/secao_produtos_nfvenda.h"

#include "backoffice/documents/lines/item_checks.h"
#include "backoffice/documents/sale/rules/atacado_exclusao_nfvenda.h"
#include "backoffice/documents/sale/rules/cadastros_nfvenda.h"
#include "backoffice/documents/sale/rules/companheiras_linha_nfvenda.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "backoffice/documents/sale/ui/form_nfvenda_apoio.h"
#include "backoffice/documents/sale/ui/nfvenda_dialogs.h"
#include "backoffice/documents/sale/ui/referencias_nfvenda.h"

#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/grid_columns.h"

#include <QAction>

namespace tavil::backoffice::sale {

namespace {
// The editor's result when the user declined to sell an item without enough stock: the line is not kept.
constexpr int kEditorSemEstoque = 3;
} // namespace

TSecaoProdutosNFVenda::TSecaoProdutosNFVenda(TFormNFVenda &janela, QWidget *corpo)
    : QObject(&janela), m_janela(janela), dsItens(std::make_unique<platform::dataset::DataSource>())
{
    auto *linha = new QHBoxLayout(corpo);
    linha->setContentsMargins(0, 0, 0, 0);
    DBGridItens = new platform::ui::DBGrid(corpo);
    DBGridItens->setObjectName(QStringLiteral("DBGridItens"));
    DBGridItens->setMinimumHeight(120);
    // the list only reads: Tab passes it by, a click gives it its keys
    DBGridItens->setFocusPolicy(Qt::ClickFocus);
    dsItens->setDataSet(&m_janela.dados.cdsNFV_Item);
    DBGridItens->setDataSource(dsItens.get());
    DBGridItens->setColumns(
        {GridColumn{QStringLiteral("NUM_ITEM"), QStringLiteral("Nº"), 25},
         GridColumn{QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("Código"), 45},
         GridColumn{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 183},
         GridColumn{QStringLiteral("NCM"), QStringLiteral("NCM"), 70},
         GridColumn{QStringLiteral("CST"), QStringLiteral("CST"), 35},
         GridColumn{QStringLiteral("CFOP"), QStringLiteral("CFOP"), 31},
         GridColumn{QStringLiteral("UNI_MEDIDA"), QStringLiteral("Un"), 30},
         GridColumn{QStringLiteral("QTD_ITEM"), QStringLiteral("Qtde"), 51},
         GridColumn{QStringLiteral("VLR_UNIT"), QStringLiteral("Unitário"), 56},
         GridColumn{QStringLiteral("VLR_TOTAL"), QStringLiteral("Total"), 70},
         GridColumn{QStringLiteral("VLR_BC_ICMS"), QStringLiteral("BC ICMS"), 56},
         GridColumn{QStringLiteral("VLR_ICMS"), QStringLiteral("Vlr.ICMS"), 60},
         GridColumn{QStringLiteral("POR_ICMS"), QStringLiteral("Aliq.ICMS"), 43},
         GridColumn{QStringLiteral("VLR_IPI"), QStringLiteral("Vlr.IPI"), 60},
         GridColumn{QStringLiteral("POR_IPI"), QStringLiteral("Aliq.IPI"), 35},
         GridColumn{QStringLiteral("VLR_DESC"), QStringLiteral("Desconto"), 60},
         GridColumn{QStringLiteral("VLR_BC_ISS"), QStringLiteral("Vlr.BC ISS"), 60},
         GridColumn{QStringLiteral("VLR_ISS"), QStringLiteral("Vlr.Iss"), 60},
         GridColumn{QStringLiteral("ISS"), QStringLiteral("Aliq.Iss"), 50},
         GridColumn{QStringLiteral("VLR_BC_ICMS_ST_DG"), QStringLiteral("BC ST ant."), 60},
         GridColumn{QStringLiteral("VLR_ICMS_ST_DG"), QStringLiteral("ST ant."), 60},
         GridColumn{QStringLiteral("ID_TRIBUTACAO"), QStringLiteral("Cód. Ind. Tributação"), 90}});
    // the informative ST of a line already charged is hidden; the menu switches the list's layout
    DBGridItens->setColumnHidden(19, true);
    DBGridItens->setColumnHidden(20, true);
    DBGridItens->setContextMenuPolicy(Qt::ActionsContextMenu);
    MenuItem1 = new QAction(QStringLiteral("Exibir/ocultar colunas"), DBGridItens);
    MenuItem1->setObjectName(QStringLiteral("MenuItem1"));
    DBGridItens->addAction(MenuItem1);
    connect(MenuItem1, &QAction::triggered, this, [this] { MenuItem1Click(true); });
    linha->addWidget(DBGridItens, 1);
    botoes = new QVBoxLayout;
    BitBtnNovo = Botao(corpo, "BitBtnNovo", QStringLiteral("&Incluir"));
    BitBtnAlterar = Botao(corpo, "BitBtnAlterar", QStringLiteral("&Alterar"));
    BitBtnExcluir = Botao(corpo, "BitBtnExcluir", QStringLiteral("&Excluir"));
    BitBtnNovo->setToolTip(QStringLiteral("Incluir produto/serviço <Insert>"));
    BitBtnAlterar->setToolTip(QStringLiteral("Alterar o produto/serviço selecionado <Enter>"));
    BitBtnExcluir->setToolTip(QStringLiteral("Excluir o produto/serviço selecionado <Delete>"));
    botoes->addWidget(BitBtnNovo);
    botoes->addWidget(BitBtnAlterar);
    btnCalculaST = Botao(corpo, "btnCalculaST", QStringLiteral("Calcular ST última compra"));
    btnCalculaST->setEnabled(false);
    botoes->addWidget(BitBtnExcluir);
    botoes->addWidget(btnCalculaST);
    botoes->addStretch();
    linha->addLayout(botoes);
    connect(BitBtnNovo, &QPushButton::clicked, this, &TSecaoProdutosNFVenda::BitBtnNovoClick);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &TSecaoProdutosNFVenda::BitBtnAlterarClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TSecaoProdutosNFVenda::BitBtnExcluirClick);
    connect(btnCalculaST, &QPushButton::clicked, this, &TSecaoProdutosNFVenda::btnCalculaSTClick);
    connect(DBGridItens, &platform::ui::DBGrid::dblClick, this, &TSecaoProdutosNFVenda::BitBtnAlterarClick);
    // The grid never deletes by itself (Ctrl+Delete does nothing); Delete, Enter and Insert press the
    // section's buttons.
    DBGridItens->onKeyDown = [this](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_Delete:
            if (e->modifiers() != Qt::ControlModifier)
                BitBtnExcluirClick();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            BitBtnAlterarClick();
            return true;
        case Qt::Key_Insert:
            if (BitBtnNovo->isEnabled())
                BitBtnNovoClick();
            return true;
        default:
            return false;
        }
    };
}

TSecaoProdutosNFVenda::~TSecaoProdutosNFVenda() = default;

void TSecaoProdutosNFVenda::AtualizaBotoesItens()
{
    const bool temLinhas = !m_janela.dados.cdsNFV_Item.isEmpty();
    BitBtnAlterar->setEnabled(temLinhas);
    // an invoice converted from managerial coupons keeps its lines
    BitBtnExcluir->setEnabled(temLinhas && !m_janela.dados.estado.Prefatura);
    // an invoice with no line is neither saved nor given totals
    if (m_janela.BitBtnImprimir)
        m_janela.BitBtnImprimir->setEnabled(temLinhas);
    if (const TSecaoTotaisNFVenda *t = m_janela.totais)
        for (QWidget *w :
             {static_cast<QWidget *>(t->KvDBEditTotalProd), static_cast<QWidget *>(t->KvDBEditFrete),
              static_cast<QWidget *>(t->KvDBEditSeguro), static_cast<QWidget *>(t->KvDBEditDesconto),
              static_cast<QWidget *>(t->KvDBEditOutrasDesp)})
            if (w)
                w->setEnabled(temLinhas);
    // the lines of an invoice made from fiscal coupons are fixed
    if (m_janela.origemImportacao == 0) {
        BitBtnNovo->setEnabled(false);
        BitBtnExcluir->setEnabled(false);
    }
    DBGridItens->setToolTip(QString::number(m_janela.dados.cdsNFV_Item.recordCount()) +
                            QStringLiteral(" lançamento(s)"));
    if (m_janela.dados.estado.TEM_ST == 1)
        btnCalculaST->setEnabled(true);
}

void TSecaoProdutosNFVenda::AtualizaCalculaST()
{
    btnCalculaST->setEnabled(m_janela.dados.estado.TEM_ST == 1);
}

void TSecaoProdutosNFVenda::btnCalculaSTClick()
{
    if (!btnCalculaST->isEnabled())
        return;
    const int linha = m_janela.dados.cdsNFV_Item.recNo();
    try {
        sale_save::btnCalculaSTClick(m_janela.dados, m_janela.conexao(), true);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
    }
    if (linha > 0 && linha <= m_janela.dados.cdsNFV_Item.recordCount())
        m_janela.dados.cdsNFV_Item.setRecNo(linha);
}

void TSecaoProdutosNFVenda::MenuItem1Click(bool alterna)
{
    const QString parametro = QStringLiteral("NFV_GRID_RESUMIDA");
    if (alterna)
        shared::GravaParametro(m_janela.m_conexao, parametro,
                               shared::LeParametro(m_janela.m_conexao, parametro, 0).trimmed() ==
                                       QLatin1String("S")
                                   ? QStringLiteral("N")
                                   : QStringLiteral("S"),
                               QString(), 0);
    // the taxes' columns (NCM, CST, CFOP, ICMS, IPI, discount, ISS, tax indicator) make the full list;
    // the informative ST of a line already charged stays hidden in both
    const bool resumida =
        shared::LeParametro(m_janela.m_conexao, parametro, 0).trimmed() == QLatin1String("S");
    // the searches of the customer and of the nature take the employee's mode of the module in use
    const auto modo = sale_form::TModoPesquisa(shared::ModoPesquisaFuncionario(
        m_janela.m_conexao, shared::CodigoFuncionarioLogado, shared::NumeroModulo(shared::ModuloAtual)));
    m_janela.destinatario->modoPesquisa = modo;
    MarcaModoPesquisa(m_janela.destinatario->menuModos, modo);
    m_janela.natureza->modoNatureza = modo;
    MarcaModoPesquisa(m_janela.natureza->menuModos, modo);
    for (int coluna : {3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21})
        DBGridItens->setColumnHidden(coluna, resumida);
    if (resumida) {
        shared::AjustaColunasGrade(DBGridItens, 0);
        return;
    }
    DBGridItens->setColumnHidden(6, false);
    const std::pair<int, int> larguras[] = {{2, 180}, {3, 43},  {4, 22},  {5, 31},  {7, 46},  {8, 55},
                                            {9, 70},  {10, 55}, {11, 50}, {12, 43}, {13, 54}, {14, 35},
                                            {15, 54}, {16, 54}, {17, 54}, {18, 54}, {21, 104}};
    for (auto [coluna, largura] : larguras)
        DBGridItens->setColumnWidth(coluna, largura);
}

int TSecaoProdutosNFVenda::AbreEditorItem(bool novaLinha, int agrupar)
{
    // The editor starts from the line's own location entries (none: the product's places).
    m_janela.m_locaisEditor->produtoLocais.clear();
    if (!novaLinha)
        carregarLocaisParaAlteracao(m_janela.dados, m_janela);
    items::TFormCadItem f(&m_janela, m_janela.m_conexao, m_janela, m_janela.m_composicao.get());
    f.Tag = items::kModoVenda;
    f.scfop_ultimo = m_janela.dados.estado.EditCFOP;
    f.scliente_uf = m_janela.dados.estado.sEstado;
    f.semitente_uf = m_janela.ufEmitente;
    f.sIND_IE_DEST_Item = m_janela.destinatario->sIND_IE_DEST;
    f.bClienteAtacado = m_janela.destinatario->lblAtacado->isVisible();
    f.sAlteracao = novaLinha ? QString() : QStringLiteral("S");
    f.AtribuirInfComplementar = m_janela.dados.estado.bAtribuirInfComplementar;
    // A complementary invoice ("Comp. NF: ..."): its lines may carry no quantity and their taxes are typed;
    // a complement of value (purpose 2) also takes the poverty fund by hand.
    if (m_janela.referencias &&
        m_janela.referencias->btnComplemento->text().startsWith(QLatin1String("Comp. NF:"))) {
        f.bComplemento = true;
        m_janela.dados.estado.bCamposImpostosManual = true;
        const auto *origem = m_janela.referencias->OrigemComplemento();
        f.iFinComplemento = origem && origem->Finalidade() == QLatin1String("2") ? 2 : 0;
    }
    f.modoPesquisa = m_janela.destinatario->modoPesquisa;
    f.iItem_Agrupar = agrupar;
    f.bDevSemVinculo = m_janela.DevolucaoSemVinculo();
    f.bTotalRestante = !novaLinha && m_janela.cQtd_Devolvida > platform::Currency();
    // a line of a pre-invoice keeps its product, quantities and values
    f.PreFaturaCadItem = !novaLinha && m_janela.dados.estado.Prefatura;
    f.EscolheIndicadorTributacao = [this](int atual) -> std::optional<QVariantMap> {
        TformInformaIndTrib d(&m_janela);
        if (atual > 0) {
            // The line's indicator is only shown: the list is filled when the dialog opens.
            QTimer::singleShot(0, &d, [&d, atual] {
                d.dblIndTrib->setKeyValue(atual);
                d.dblIndTrib->setEnabled(false);
            });
        }
        if (m_janela.executaDialogo(d) != QDialog::Accepted || atual > 0)
            return std::nullopt;
        QVariantMap indicador;
        for (int i = 0; i < d.CDSALTERACAO.fieldCount(); ++i)
            indicador.insert(d.CDSALTERACAO.field(i).fieldName(), d.CDSALTERACAO.field(i).value());
        return indicador;
    };
    ClientDataSet &l = m_janela.dados.cdsNFV_Item;
    // a changed line with taxes typed by hand keeps its base beside it; its price as it opened
    if (!novaLinha)
        sale_form::AnotaBaseManual(m_janela.dados);
    const platform::Currency unitarioAntes = l.isEmpty() || l.fieldByName(QStringLiteral("VLR_UNIT")).isNull()
                                                 ? platform::Currency()
                                                 : l.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency();
    f.FormShow();
    const int resultado = m_janela.executaEditorItem(f);
    if (resultado != QDialog::Accepted && l.state() != platform::dataset::DataSetState::Browse)
        l.cancel();
    if (resultado == QDialog::Accepted && !l.isEmpty()) {
        if (novaLinha) {
            sale_form::AnotaBaseManual(m_janela.dados, true);
        } else {
            sale_form::AtualizaBaseManual(m_janela.dados, sale_form::LeAcrescimosNaBase(m_janela.m_conexao));
            if (NaturezaAcrescentaDesoneracao())
                sale_form::EsqueceValorOriginal(m_janela.dados, unitarioAntes);
        }
    }
    if ((novaLinha || resultado == QDialog::Accepted) && !l.isEmpty())
        m_janela.referencias->MostraNotaEmpenhoSeOrgaoPublico(
            l.fieldByName(QStringLiteral("ID_MOTIVO_DESO")).asInteger());
    // a change given up: the line's own substituted ICMS still counts
    if (!novaLinha && resultado != QDialog::Accepted && !l.isEmpty() &&
        items::LinhaComST(l.fieldByName(QStringLiteral("CST")).asString(),
                          l.fieldByName(QStringLiteral("CSOSN")).asString(), false))
        m_janela.dados.estado.TEM_ST = 1;
    if (resultado == QDialog::Accepted && !l.isEmpty())
        atualizarProdutoLocais(m_janela, l.fieldByName(QStringLiteral("CONTROLA_LOCAIS")).asString(),
                               m_janela.dados.NumItemAtual());
    m_janela.m_locaisEditor->produtoLocais.clear();
    // totals, weights and the Simples Nacional credit texts follow the lines, then the fuel lines' figure;
    // a changed line's amount is spread over the instalments as they stand
    if (novaLinha) {
        m_janela.AtualizaAposItens(true);
    } else {
        m_janela.CalculaCreditoSimplesNacional();
        m_janela.EspalhaParcelas();
    }
    if (resultado == QDialog::Accepted)
        m_janela.CalculaICMSMonofasicoRetido();
    AtualizaBotoesItens();
    if (!novaLinha)
        AtualizaCalculaST();
    if (resultado == QDialog::Accepted && !novaLinha)
        m_janela.VerificaLimiteCreditoAposMudanca();
    // the product typed again: its earlier line opens for a change of quantity
    if (resultado != QDialog::Accepted && f.iItem_Agrupar > 0 && agrupar == 0 &&
        l.locate(QStringLiteral("ID_IDENTIFICADOR"), f.iItem_Agrupar)) {
        l.edit();
        AbreEditorItem(false, f.iItem_Agrupar);
    }
    return resultado;
}

void TSecaoProdutosNFVenda::BitBtnNovoClick()
{
    if (!BitBtnNovo->isEnabled())
        return;
    // A price table with a minimum quantity: no new line while an earlier one has no quantity (the frame
    // tells why and the grid moves to it).
    if (m_janela.fraPesqTabelaPrecos->bUsar_Tab_Preco() && !m_janela.dados.cdsNFV_Item.isEmpty()) {
        m_janela.ItensParaTabelaPreco();
        int linha = 0;
        if (m_janela.fraPesqTabelaPrecos->ItemAnterior_SemQtde(m_janela.dados.cdsNFV_Item.recNo(), true,
                                                               &linha)) {
            if (linha > 0)
                m_janela.dados.cdsNFV_Item.setRecNo(linha);
            return;
        }
    }
    const sale_form::TLimiteLinhas limite = sale_form::VerificaLimiteLinhas(
        m_janela.Campo("NF_MODELO").toString(), m_janela.dados.cdsNFV_Item.recordCount());
    if (!limite.mensagem.isEmpty())
        shared::MostraMensagem(limite.mensagem, limite.bloqueia ? platform::MessageKind::Warning
                                                                : platform::MessageKind::Information);
    if (limite.bloqueia)
        return;
    if (m_janela.natureza->EditCFOP->text().trimmed().isEmpty() &&
        m_janela.dados.estado.EditCFOP.trimmed().isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Campo %1 deve ser preenchido.")
                                   .arg(QStringLiteral("Natureza da Operação Principal")),
                               platform::MessageKind::Information);
        m_janela.natureza->EditNatOperacao->setFocus();
        return;
    }
    // a nature that adds the relieved ICMS to the price: the lines typed so far remember theirs
    if (NaturezaAcrescentaDesoneracao())
        sale_form::LembraValoresOriginais(m_janela.dados);
    sale_form::IncluiLinhaNota(m_janela.dados);
    const int resultado = AbreEditorItem(true);
    // A line kept (or given up for want of stock) has the plan split the instalments again, unless they
    // are those of several payment forms.
    if ((resultado == QDialog::Accepted || resultado == kEditorSemEstoque) &&
        !m_janela.ParcelasDePagamentos())
        m_janela.RefazParcelasPeloPlano();
    AtualizaVendaInterna();
    // A line kept, or given up for want of stock (3): the editor opens for the next line, until the user
    // cancels it.
    if ((resultado == QDialog::Accepted || resultado == kEditorSemEstoque) && m_janela.IncluiEmSequencia()) {
        BitBtnNovoClick();
        return;
    }
    if (m_janela.dados.cdsNFV_Item.isEmpty())
        m_janela.transporte->dblTransportadora->setFocus();
    else if (m_janela.totais && m_janela.totais->KvDBEditDesconto)
        m_janela.totais->KvDBEditDesconto->setFocus();
}

bool TSecaoProdutosNFVenda::NaturezaAcrescentaDesoneracao() const
{
    const int idNatureza = m_janela.Campo("ID_NATOPE").toInt();
    return idNatureza > 0 &&
           sale_form::TCadastrosNFVenda(m_janela.m_conexao).AcrescentaDesoneracaoNatureza(idNatureza);
}

void TSecaoProdutosNFVenda::AtualizaVendaInterna()
{
    QCheckBox *venda = m_janela.natureza->cbVendaInterna;
    if (!m_janela.dados.cdsNFV_Item.isEmpty()) {
        venda->setEnabled(false);
        venda->setToolTip(QStringLiteral("Para ativar não pode ter item lançado"));
        return;
    }
    venda->setToolTip(QString());
    const auto &cliente = m_janela.destinatario->cdsCliente;
    const bool outraUF = cliente.active() && !cliente.isEmpty() &&
                         cliente.fieldByName(QStringLiteral("UF")).asString().trimmed().toUpper() !=
                             m_janela.ufEmitente.toUpper();
    venda->setEnabled(outraUF);
    if (!outraUF)
        venda->setChecked(false);
}

void TSecaoProdutosNFVenda::PanelDadosProdutosEnter()
{
    if (m_janela.dados.CDSNFVENDA.isEmpty() || !m_janela.Campo("PROD_REV").toString().trimmed().isEmpty())
        return;
    m_janela.GravaCampo("PROD_REV", QStringLiteral("N"));
    m_janela.destinatario->DBCheckBoxProd_Rev->setChecked(true);
}

void TSecaoProdutosNFVenda::BitBtnAlterarClick()
{
    // the computation after the change marks again the lines that carry substituted ICMS
    m_janela.dados.estado.TEM_ST = 0;
    if (m_janela.dados.cdsNFV_Item.isEmpty())
        return;
    m_janela.dados.cdsNFV_Item.edit();
    AbreEditorItem(false);
}

void TSecaoProdutosNFVenda::BitBtnExcluirClick()
{
    const int marcaAntes = m_janela.dados.estado.TEM_ST;
    m_janela.dados.estado.TEM_ST = 0;
    if (!BitBtnExcluir->isEnabled() || m_janela.dados.cdsNFV_Item.isEmpty())
        return;
    // A later line of the same product that carries a price table is deleted first (the frame tells so and
    // the grid moves to it).
    if (m_janela.fraPesqTabelaPrecos->bUsar_Tab_Preco()) {
        m_janela.ItensParaTabelaPreco();
        int linha = 0;
        if (!m_janela.fraPesqTabelaPrecos->PodeExcluir_Item(m_janela.dados.cdsNFV_Item.recNo(), &linha)) {
            if (linha > 0)
                m_janela.dados.cdsNFV_Item.setRecNo(linha);
            return;
        }
    }
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão?"),
                              QStringLiteral("Remoção do item selecionado"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes) {
        // the lines stay as they were, and so does their substituted ICMS
        m_janela.dados.estado.TEM_ST = marcaAntes;
        AtualizaCalculaST();
        AtualizaBotoesItens();
        return;
    }
    ClientDataSet &l = m_janela.dados.cdsNFV_Item;
    const QVariant idIdentificador = l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).value();
    const QVariant idEstoque = l.fieldByName(QStringLiteral("ID_ESTOQUE")).value();
    // a line added in this window leaves with the composition it was to produce (its number may be given
    // again to the next line)
    if (l.fieldByName(QStringLiteral("STATUSGRAVACAO")).asString() == QLatin1String("I") &&
        !l.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).asString().isEmpty() && m_janela.Composicao())
        m_janela.Composicao()->LimpaComposicao(l.fieldByName(QStringLiteral("NUM_ITEM")).asInteger());
    // The line's locations are given back when the invoice is saved.
    marcarLocalComoExcluido(m_janela.dados, m_janela);
    if (sale_form::ExcluiLinhaNota(m_janela.dados)) {
        // the product's other lines priced again on what is left of it (a wholesale customer keeps them)
        if (m_janela.destinatario->lblAtacado->isHidden()) {
            const QString campo = m_janela.CampoAtacadoItens();
            try {
                sale_form::PrecificaAtacadoAposExclusao(
                    m_janela, m_janela.conexao(), campo,
                    campo == QLatin1String("ID_IDENTIFICADOR") ? idIdentificador : idEstoque,
                    idIdentificador.toInt());
            } catch (const std::exception &e) {
                shared::MostraMensagem(QString::fromUtf8(e.what()), platform::MessageKind::Error);
            }
        }
        m_janela.CalculaCreditoSimplesNacional();
        if (!m_janela.controlesFaturamento.utilizacaoForma ||
            m_janela.controlesFaturamento.utilizacaoForma() != QLatin1String("M"))
            m_janela.RefazParcelasPeloPlano();
        m_janela.CalculaICMSMonofasicoRetido();
        m_janela.VerificaLimiteCreditoAposMudanca();
    }
    AtualizaVendaInterna();
    AtualizaCalculaST();
    AtualizaBotoesItens();
}

} // namespace tavil::backoffice::sale
