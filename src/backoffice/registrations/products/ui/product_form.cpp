#include "backoffice/registrations/products/ui/product_form.h"
#include "backoffice/registrations/products/ui/product_grid_tab.h"
#include "backoffice/registrations/products/ui/product_locations_tab.h"
#include "backoffice/registrations/products/ui/product_tax_tab.h"
#include "backoffice/registrations/taxdata/ui/imendes_panel.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/registrations/products/product_costs.h"
#include "backoffice/registrations/products/product_layout.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/ui/product_code_dialogs.h"
#include "backoffice/registrations/products/ui/product_interaction.h"
#include "platform/core/format.h"
#include "platform/db/query.h"
#include "platform/ui/combo_search.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/business/stock_locations.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/ui/form_helpers.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

namespace {

// A value with the decimals of its display format ("25,90", "1.250,00"); a value with more decimals of
// its own keeps them, so that the text read back on saving is the value stored.
QString textoComCasas(Currency v, int casas)
{
    casas = std::clamp(casas, 0, 4);
    int proprias = 4;
    for (std::int64_t r = v.raw() < 0 ? -v.raw() : v.raw(); proprias > 0 && r % 10 == 0; r /= 10)
        --proprias;
    const int n = std::max(casas, proprias);
    return platform::FormatFloat(
        n > 0 ? QStringLiteral(",0.") + QString(n, QLatin1Char('0')) : QStringLiteral(",0"), v);
}
Currency valorTexto(const QString &t)
{
    Currency v;
    return Currency::tryParse(t.trimmed(), &v) ? v : Currency(0);
}

QLineEdit *edit(const char *nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

} // namespace

TFormCadEstoque::TFormCadEstoque(platform::db::Connection &conexao, int idEstoque, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("FormCadEstoque"));
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    m_parametros = LeParametrosProduto(conexao);
    montaTela();
    m_extensoes = CriaExtensoesFormProduto(*this);
    if (idEstoque > 0) {
        if (auto c = CarregaProduto(conexao, idEstoque))
            m_cadastro = std::move(*c);
    } else {
        m_cadastro = NovoProduto(conexao, m_parametros.casasDecimaisPreco, m_parametros.simplesNacional);
    }
    setProperty("tag", m_cadastro.novo() ? 0 : 1);
    guardaReferenciaCarregada();
    mostraCadastro();
    aplicaPermissoes();
    instalaTeclas();
}

void TFormCadEstoque::montaTela()
{
    auto *raiz = new QVBoxLayout(this);
    // The pages scroll inside the window (it fits a 768-pixel screen); the buttons stay below them.
    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("ScrollBoxPaginas"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    PageControlEstoque = new QTabWidget(rolagem);
    PageControlEstoque->setObjectName(QStringLiteral("PageControlEstoque"));
    rolagem->setWidget(PageControlEstoque);
    raiz->addWidget(rolagem, 1);

    auto *cadastro = new QWidget;
    auto *f = new QFormLayout(cadastro);
    KvDBEditDescricao = edit("KvDBEditDescricao", cadastro);
    KvDBEditDescricao->setMaxLength(60);
    dblEST_TIPO_ITEM_SIS = new QComboBox(cadastro);
    dblEST_TIPO_ITEM_SIS->setObjectName(QStringLiteral("dblEST_TIPO_ITEM_SIS"));
    // the type carried from the last product stays unless chosen: a stray key does not move it on
    platform::ui::BuscaPeloInicioNoCombo(dblEST_TIPO_ITEM_SIS);
    dblUni_Medida = new QComboBox(cadastro);
    dblUni_Medida->setObjectName(QStringLiteral("dblUni_Medida"));
    {
        platform::db::Query q(
            m_conexao,
            QStringLiteral("select ID_TIPOITEM, DESCRICAO from TB_EST_TIPO_ITEM_SIS order by ID_TIPOITEM"));
        for (q.open(); !q.eof(); q.next())
            dblEST_TIPO_ITEM_SIS->addItem(q.field(1).asString(), q.field(0).asInteger());
        q.setSql(QStringLiteral(
            "select UNIDADE from TB_UNI_MEDIDA where coalesce(STATUS, 'A') = 'A' order by UNIDADE"));
        for (q.open(); !q.eof(); q.next())
            dblUni_Medida->addItem(q.field(0).asString());
    }
    rgGradeSerie = new QComboBox(cadastro);
    rgGradeSerie->setObjectName(QStringLiteral("rgGradeSerie"));
    rgGradeSerie->addItem(QStringLiteral("Nenhum"), QStringLiteral("N"));
    rgGradeSerie->addItem(QStringLiteral("Serial"), QStringLiteral("S"));
    rgGradeSerie->addItem(QStringLiteral("Grade"), QStringLiteral("G"));
    KvDBEditPreco = edit("KvDBEditPreco", cadastro);
    KvDBEditCustoCompra = edit("KvDBEditCustoCompra", cadastro);
    KvDBEditCustoMedio = edit("KvDBEditCustoMedio", cadastro);
    KvDBEditLucroBruto = edit("KvDBEditLucroBruto", cadastro);
    KvDBEditQuantidade = edit("KvDBEditQuantidade", cadastro);
    KvDBEditCodBarras = edit("KvDBEditCodBarras", cadastro);
    KvDBEditNCM = edit("KvDBEditNCM", cadastro);
    KvDBEditComissao = edit("KvDBEditComissao", cadastro);
    dblCST = edit("dblCST", cadastro);
    f->addRow(QStringLiteral("Descrição:"), KvDBEditDescricao);
    f->addRow(QStringLiteral("Tipo de Item:"), dblEST_TIPO_ITEM_SIS);
    {
        auto *unidade = new QHBoxLayout;
        unidade->addWidget(dblUni_Medida, 1);
        auto *btnUni_medidaIncluir = new QPushButton(QStringLiteral("..."), cadastro);
        btnUni_medidaIncluir->setObjectName(QStringLiteral("btnUni_medidaIncluir"));
        btnUni_medidaIncluir->setToolTip(QStringLiteral("Abrir o cadastro de unidades de medida"));
        unidade->addWidget(btnUni_medidaIncluir);
        f->addRow(QStringLiteral("Unidade de Medida:"), unidade);
        connect(btnUni_medidaIncluir, &QPushButton::clicked, this, [this] { btnUni_medidaIncluirClick(); });
    }
    f->addRow(QStringLiteral("Controle:"), rgGradeSerie);
    f->addRow(QStringLiteral("Preço em R$:"), KvDBEditPreco);
    f->addRow(QStringLiteral("Custo de Compra:"), KvDBEditCustoCompra);
    m_linhaCustoCompra = KvDBEditCustoCompra;
    f->addRow(QStringLiteral("% Lucro Bruto:"), KvDBEditLucroBruto);
    auto *custoMedio = new QHBoxLayout;
    custoMedio->addWidget(KvDBEditCustoMedio);
    auto *btnCustoMedio = new QPushButton(QStringLiteral("Recalcular"), cadastro);
    btnCustoMedio->setObjectName(QStringLiteral("btnCustoMedio"));
    btnCustoMedio->setToolTip(QStringLiteral("Recalcular custo médio do produto"));
    custoMedio->addWidget(btnCustoMedio);
    f->addRow(QStringLiteral("Custo Médio:"), custoMedio);
    connect(btnCustoMedio, &QPushButton::clicked, this, [this] {
        leTela();
        InteracaoFormularioProduto interacao;
        if (RecalculaCustoMedioProduto(m_conexao, m_cadastro, permissoesEstoque, interacao))
            mostraCadastro();
    });
    {
        // "..." beside the quantity: the identifier's quantity in each company of the group.
        auto *qtd = new QHBoxLayout;
        qtd->addWidget(KvDBEditQuantidade);
        auto *SpeedButtonQuantidade = new QPushButton(QStringLiteral("..."), cadastro);
        SpeedButtonQuantidade->setObjectName(QStringLiteral("SpeedButtonQuantidade"));
        SpeedButtonQuantidade->setVisible(m_parametros.multiEmpresaEstoque);
        qtd->addWidget(SpeedButtonQuantidade);
        btnDetalhesReserva = new QPushButton(QStringLiteral("Qtd. Reserva:"), cadastro);
        btnDetalhesReserva->setObjectName(QStringLiteral("btnDetalhesReserva"));
        btnDetalhesReserva->setFlat(true);
        btnDetalhesReserva->setToolTip(QStringLiteral("Documentos que reservam o produto"));
        qtd->addWidget(btnDetalhesReserva);
        lblQtdReserva = new QLabel(cadastro);
        lblQtdReserva->setObjectName(QStringLiteral("lblQtdReserva"));
        qtd->addWidget(lblQtdReserva);
        connect(btnDetalhesReserva, &QPushButton::clicked, this, [this] { btnDetalhesReservaClick(); });
        f->addRow(QStringLiteral("Quantidade:"), qtd);
        connect(SpeedButtonQuantidade, &QPushButton::clicked, this, [this] {
            if (m_cadastro.itens.empty())
                return;
            TfmEstProdutoEmpresa dialogo(m_conexao, m_cadastro.atual().idIdentificador,
                                         m_parametros.casasDecimaisQtde, this);
            dialogo.exec();
        });
    }
    {
        auto *codBarras = new QHBoxLayout;
        codBarras->addWidget(KvDBEditCodBarras);
        auto *btnConsultaGTIN = new QPushButton(QStringLiteral("GTIN"), cadastro);
        btnConsultaGTIN->setObjectName(QStringLiteral("btnConsultaGTIN"));
        btnConsultaGTIN->setToolTip(QStringLiteral("Consulta GTIN"));
        codBarras->addWidget(btnConsultaGTIN);
        btnCodigoBarrasProdutoPesado = new QPushButton(QStringLiteral("KG"), cadastro);
        btnCodigoBarrasProdutoPesado->setObjectName(QStringLiteral("btnCodigoBarrasProdutoPesado"));
        btnCodigoBarrasProdutoPesado->setToolTip(QStringLiteral("Criar código para produto pesado"));
        codBarras->addWidget(btnCodigoBarrasProdutoPesado);
        connect(btnCodigoBarrasProdutoPesado, &QPushButton::clicked, this,
                [this] { btnCodigoBarrasProdutoPesadoClick(); });
        f->addRow(QStringLiteral("Código de Barras:"), codBarras);
        connect(btnConsultaGTIN, &QPushButton::clicked, this, [this] { btnConsultaGTINClick(); });
    }
    // The tax-rule service's panel and its query when the bar code is left.
    auto *painelIMendes = new TPainelIMendes(
        m_conexao,
        [this]() -> TCadastroProduto & {
            leTela();
            return m_cadastro;
        },
        [this] { mostraCadastro(); }, cadastro);
    f->addRow(painelIMendes);
    m_painelIMendes = painelIMendes;
    connect(KvDBEditCodBarras, &QLineEdit::editingFinished, painelIMendes,
            &TPainelIMendes::AoSairCodigoBarras);
    {
        // The NCM with its check against the IBPT table, and the CEST with its chooser.
        auto *ncm = new QHBoxLayout;
        ncm->addWidget(KvDBEditNCM);
        auto *BitBtnValidaNCM = new QPushButton(QStringLiteral("Validar"), cadastro);
        BitBtnValidaNCM->setObjectName(QStringLiteral("BitBtnValidaNCM"));
        BitBtnValidaNCM->setToolTip(QStringLiteral("Clique para validar o NCM"));
        ncm->addWidget(BitBtnValidaNCM);
        KvDBEditCEST = edit("KvDBEditCEST", cadastro);
        KvDBEditCEST->setMaxLength(7);
        ncm->addWidget(new QLabel(QStringLiteral("CEST:"), cadastro));
        ncm->addWidget(KvDBEditCEST);
        auto *btnCEST = new QPushButton(QStringLiteral("..."), cadastro);
        btnCEST->setObjectName(QStringLiteral("btnCEST"));
        ncm->addWidget(btnCEST);
        f->addRow(QStringLiteral("NCM:"), ncm);
        m_linhaNcm = f->rowCount() - 1;
        m_formCadastro = f;
        connect(KvDBEditNCM, &QLineEdit::editingFinished, this, [this] { KvDBEditNCMExit(); });
        connect(BitBtnValidaNCM, &QPushButton::clicked, this, [this] { BitBtnValidaNCMClick(); });
        connect(btnCEST, &QPushButton::clicked, this, [this] { btnCESTClick(); });
    }
    f->addRow(QStringLiteral("CST NFe:"), dblCST);
    montaCamposExtras(f, cadastro);
    f->addRow(QStringLiteral("% Comissão:"), KvDBEditComissao);
    dbedtPRC_PROMOCIONAL = edit("dbedtPRC_PROMOCIONAL", cadastro);
    chbxPeriodo = new QCheckBox(QStringLiteral("Período"), cadastro);
    chbxPeriodo->setObjectName(QStringLiteral("chbxPeriodo"));
    chbxDiasSemana = new QCheckBox(QStringLiteral("Dias da Semana"), cadastro);
    chbxDiasSemana->setObjectName(QStringLiteral("chbxDiasSemana"));
    dtpDataInicio = new QDateEdit(cadastro);
    dtpDataInicio->setObjectName(QStringLiteral("dtpDataInicio"));
    dtpDataFim = new QDateEdit(cadastro);
    dtpDataFim->setObjectName(QStringLiteral("dtpDataFim"));
    dtpDataInicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpDataFim->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto *promo = new QHBoxLayout;
    promo->addWidget(dbedtPRC_PROMOCIONAL);
    promo->addWidget(chbxPeriodo);
    promo->addWidget(dtpDataInicio);
    promo->addWidget(dtpDataFim);
    promo->addWidget(chbxDiasSemana);
    static const char *const caixas[] = {"chbxDomingo", "chbxSegunda", "chbxTerca", "chbxQuarta",
                                         "chbxQuinta",  "chbxSexta",   "chbxSabado"};
    for (size_t d = 0; d < 7; ++d) {
        chbxDias[d] = new QCheckBox(NomesDiasPromocao()[d].left(3), cadastro);
        chbxDias[d]->setObjectName(QLatin1String(caixas[d]));
        promo->addWidget(chbxDias[d]);
    }
    f->addRow(QStringLiteral("Promoção (R$):"), promo);
    montaAtacado(f, cadastro);
    montaCamposCadastro(f, cadastro);
    PageControlEstoque->addTab(cadastro, QStringLiteral("Cadastro"));
    // Tab follows the rows as they are seen (NCM, CEST, CST NFe ... "% Comissão"), not the order the
    // controls were made in.
    shared::OrdemTabulacaoVisual(f);
    // Leaving the item type (a choice in the list): the change rule, then the layout of the new type.
    connect(dblEST_TIPO_ITEM_SIS, &QComboBox::activated, this, [this] { dblEST_TIPO_ITEM_SISExit(); });
    connect(dblUni_Medida, &QComboBox::currentTextChanged, this, [this] {
        if (btnGerarCodReferencia)
            AjustaBotaoReferencia();
    });
    connect(KvDBEditCodBarras, &QLineEdit::textChanged, this, [this] {
        if (btnGerarCodReferencia)
            AjustaBotaoReferencia();
    });
    connect(rgGradeSerie, &QComboBox::activated, this, [this] { DBRadioGroupSerialGradeChange(); });

    TAbaTributosProduto::Ligacoes tributos{ligacoesAba()};
    tributos.leCamposFiscais = [this] { leCamposExtras(); };
    tributos.cstNFe = [this] { return dblCST->text(); };
    tributos.contaEscolhida = [this] { BitBtnOK->setFocus(); };
    abaTributos = new TAbaTributosProduto(m_conexao, m_cadastro, m_parametros, std::move(tributos));
    PageControlEstoque->addTab(abaTributos, QStringLiteral("Tributos Adicionais"));

    montaAbaGrade();

    montaAbaLocais();
    montaAbasComplementares();

    auto *botoes = new QHBoxLayout;
    auto botao = [&](QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        botoes->addWidget(b);
    };
    botao(btnFuncoesIMendes, "btnFuncoesIMendes", QStringLiteral("Funções Cad. Inteligente"));
    botao(BitBtnHistorico, "BitBtnHistorico", QStringLiteral("Histórico"));
    botao(btnClonar, "btnClonar", QStringLiteral("Clonar"));
    botao(BitBtnAnterior, "BitBtnAnterior", QStringLiteral("Anterior"));
    botao(BitBtnProximo, "BitBtnProximo", QStringLiteral("Próximo"));
    botao(BitBtnOK, "BitBtnOK", QStringLiteral("OK"));
    botao(BitBtnCancelar, "BitBtnCancelar", QStringLiteral("Cancelar"));
    raiz->addLayout(botoes);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(OrigemGravacao::Ok); });
    connect(BitBtnAnterior, &QPushButton::clicked, this, [this] { BitBtnOKClick(OrigemGravacao::Anterior); });
    connect(BitBtnProximo, &QPushButton::clicked, this, [this] { BitBtnOKClick(OrigemGravacao::Proximo); });
    connect(btnClonar, &QPushButton::clicked, this, [this] { Clonar(); });
    connect(BitBtnHistorico, &QPushButton::clicked, this, [this] { BitBtnHistoricoClick(); });
    connect(btnFuncoesIMendes, &QPushButton::clicked, this, [this] { btnFuncoesIMendesClick(); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(KvDBEditPreco, &QLineEdit::editingFinished, this,
            [this] { confereFaixa(KvDBEditPreco, QStringLiteral("Preço em R$")); });
    connect(KvDBEditCustoMedio, &QLineEdit::editingFinished, this,
            [this] { confereFaixa(KvDBEditCustoMedio, QStringLiteral("Custo Médio")); });
    connect(KvDBEditLucroBruto, &QLineEdit::editingFinished, this, [this] { KvDBEditLucroBrutoExit(); });
    connect(KvDBEditQuantidade, &QLineEdit::editingFinished, this,
            [this] { KvDBEditQuantidadeExit(KvDBEditQuantidade); });
    connect(dblCST, &QLineEdit::editingFinished, this, [this] { dblCSTExit(); });
    shared::DimensionaNaTela(this, PageControlEstoque->sizeHint() + QSize(40, 90));
}

bool TFormCadEstoque::KvDBEditQuantidadeExit(QLineEdit *edit)
{
    const auto r = ConfereQuantidadeDigitada(edit->text());
    if (!r.erro) {
        if (edit->text().trimmed().isEmpty())
            edit->setText(TextoNumeroMensagem(Currency(0)));
        return true;
    }
    shared::MostraMensagem(*r.erro, MessageKind::Warning);
    edit->clear();
    KvDBEditQuantidade->setFocus();
    return false;
}

void TFormCadEstoque::mostraCadastro()
{
    const auto &e = m_cadastro.estoque;
    KvDBEditDescricao->setText(e.descricao);
    dblEST_TIPO_ITEM_SIS->setCurrentIndex(dblEST_TIPO_ITEM_SIS->findData(e.idTipoItem));
    dblUni_Medida->setCurrentIndex(dblUni_Medida->findText(e.uniMedida));
    rgGradeSerie->setCurrentIndex(std::max(0, rgGradeSerie->findData(e.gradeSerie)));
    // Prices in the price decimals, quantities in the quantity decimals, margins with two.
    const int casasPreco = m_parametros.casasDecimaisPreco, casasQtde = m_parametros.casasDecimaisQtde;
    KvDBEditPreco->setText(e.prcVenda ? textoComCasas(*e.prcVenda, casasPreco) : QString());
    KvDBEditCustoCompra->setText(textoComCasas(e.prcCusto, casasPreco));
    KvDBEditLucroBruto->setText(textoComCasas(e.margemLb, 2));
    KvDBEditComissao->setText(textoComCasas(e.porComissao, 2));
    if (!m_cadastro.itens.empty()) {
        const auto &i = m_cadastro.atual();
        KvDBEditQuantidade->setText(textoComCasas(i.qtdAtual, casasQtde));
        KvDBEditCustoMedio->setText(textoComCasas(i.prcMedio, casasPreco));
        KvDBEditCodBarras->setText(i.codBarra);
        KvDBEditNCM->setText(i.codNcm);
        KvDBEditCEST->setText(i.codCest);
        dblCST->setText(i.cst);
        dbedtPRC_PROMOCIONAL->setText(textoComCasas(i.prcPromocional, casasPreco));
    }
    abaTributos->mostra();
    mostraCamposExtras();
    // Another product on a shown form (Anterior/Próximo): the panel follows it (it reads itself when shown).
    if (auto *painel = qobject_cast<TPainelIMendes *>(m_painelIMendes); painel && painel->isVisible())
        painel->Atualiza();
    chbxPeriodo->setChecked(m_cadastro.promocao.periodo);
    chbxDiasSemana->setChecked(m_cadastro.promocao.diasSemana);
    dtpDataInicio->setDate(m_cadastro.promocao.inicio);
    dtpDataFim->setDate(m_cadastro.promocao.fim);
    for (size_t d = 0; d < 7; ++d)
        chbxDias[d]->setChecked(m_cadastro.promocao.dias[d].marcado);
    mostraCamposCadastro();
    abaGrade->mostra();
    PageControlEstoque->setTabEnabled(PageControlEstoque->indexOf(abaGrade), m_cadastro.grade());
    CarregaLocais();
    mostraAbasComplementares();
    AjustaTelaPorTipoItem();
    for (auto &extensao : m_extensoes)
        extensao->mostra(m_cadastro);
}

void TFormCadEstoque::AjustaTelaPorTipoItem()
{
    const int tipo =
        dblEST_TIPO_ITEM_SIS->currentIndex() < 0 ? -1 : dblEST_TIPO_ITEM_SIS->currentData().toInt();
    const auto layout = LayoutPorTipoItem(
        tipo, m_cadastro.novo(), rgGradeSerie->currentData().toString(), true,
        !m_cadastro.itens.empty() && m_cadastro.atual().controlaLoteVenda == QLatin1String("S"));
    if (m_formCadastro && m_linhaNcm >= 0)
        m_formCadastro->setRowVisible(m_linhaNcm, layout.camposProduto);
    if (layout.gradeSerieNenhum)
        rgGradeSerie->setCurrentIndex(0);
    // A service has no serial/grid choice; a new goods product has it unless batches are controlled (a stored
    // one changes mode through the list rules).
    rgGradeSerie->setEnabled(!m_somenteConsulta && !layout.servico &&
                             (!m_cadastro.novo() || layout.gradeSerieHabilitada));
    for (int t = 0; t < PageControlEstoque->count(); ++t) {
        const QString aba = PageControlEstoque->tabText(t);
        if (aba == QLatin1String("Locais") || aba == QLatin1String("Produtos Similares") ||
            aba == QLatin1String("Embalagens"))
            PageControlEstoque->setTabVisible(t, layout.abasProduto);
        else if (aba == QLatin1String("Lotes"))
            PageControlEstoque->setTabVisible(t, layout.abaLotes);
    }
    abaTributos->carregaTaxas(layout.servico);
    ajustaCamposExtras(layout.servico);
    ajustaCamposCadastro(layout.servico);
    abaTributos->ajusta(layout.servico, layout.camposProduto);
}

QString TFormCadEstoque::gradeSerieEscolhida() const
{
    return rgGradeSerie->currentData().toString();
}

void TFormCadEstoque::DBRadioGroupSerialGradeChange()
{
    if (gradeSerieEscolhida() == QLatin1String("G"))
        for (auto &extensao : m_extensoes)
            if (const QString recusa = extensao->conflitoGrade(true); !recusa.isEmpty()) {
                shared::MostraMensagem(recusa, MessageKind::Information);
                rgGradeSerie->setCurrentIndex(
                    std::max(0, rgGradeSerie->findData(m_cadastro.estoque.gradeSerie)));
                rgGradeSerie->setFocus();
                return;
            }
    PageControlEstoque->setTabEnabled(PageControlEstoque->indexOf(abaGrade),
                                      gradeSerieEscolhida() == QLatin1String("G"));
}

void TFormCadEstoque::dblEST_TIPO_ITEM_SISExit()
{
    const int anterior = m_cadastro.estoque.idTipoItem;
    const int tipo =
        dblEST_TIPO_ITEM_SIS->currentIndex() < 0 ? -1 : dblEST_TIPO_ITEM_SIS->currentData().toInt();
    const bool novo = m_cadastro.novo();
    if (auto recusa = ConfereTrocaTipoItem(m_cadastro.carregado ? m_cadastro.carregado->idTipoItem : anterior,
                                           tipo, novo)) {
        shared::MostraMensagem(*recusa, tipo < 0 ? MessageKind::Warning : MessageKind::Information);
        if (tipo >= 0)
            dblEST_TIPO_ITEM_SIS->setCurrentIndex(dblEST_TIPO_ITEM_SIS->findData(anterior));
        dblEST_TIPO_ITEM_SIS->setFocus();
        return;
    }
    m_cadastro.estoque.idTipoItem = tipo;
    abaTributos->le();
    AjustaTelaPorTipoItem();
    abaTributos->carregaTaxas(tipo == kTipoItemServico, true);
    if (tipo == kTipoItemServico)
        KvDBEditDescricao->setFocus();
}

void TFormCadEstoque::leTela()
{
    auto &e = m_cadastro.estoque;
    e.descricao = KvDBEditDescricao->text();
    e.idTipoItem =
        dblEST_TIPO_ITEM_SIS->currentIndex() < 0 ? -1 : dblEST_TIPO_ITEM_SIS->currentData().toInt();
    e.uniMedida = dblUni_Medida->currentText();
    e.gradeSerie = rgGradeSerie->currentData().toString();
    Currency preco;
    if (Currency::tryParse(KvDBEditPreco->text().trimmed(), &preco))
        e.prcVenda = preco;
    else
        e.prcVenda.reset();
    e.prcCusto = valorTexto(KvDBEditCustoCompra->text());
    e.margemLb = valorTexto(KvDBEditLucroBruto->text());
    e.porComissao = valorTexto(KvDBEditComissao->text());
    if (!m_cadastro.itens.empty()) {
        auto &i = m_cadastro.atual();
        const Currency qtd = valorTexto(KvDBEditQuantidade->text());
        if (i.estado == EstadoLinha::Carregada &&
            (qtd != i.qtdAtual || KvDBEditNCM->text() != i.codNcm ||
             KvDBEditCodBarras->text() != i.codBarra || KvDBEditCEST->text().trimmed() != i.codCest))
            i.estado = EstadoLinha::Alterada;
        i.qtdAtual = qtd;
        i.prcMedio = valorTexto(KvDBEditCustoMedio->text());
        i.codBarra = KvDBEditCodBarras->text();
        i.codNcm = KvDBEditNCM->text();
        i.codCest = KvDBEditCEST->text().trimmed();
        i.cst = dblCST->text();
        i.prcPromocional = valorTexto(dbedtPRC_PROMOCIONAL->text());
    }
    abaTributos->le();
    leCamposExtras();
    leCamposCadastro();
    m_cadastro.promocao.periodo = chbxPeriodo->isChecked();
    m_cadastro.promocao.diasSemana = chbxDiasSemana->isChecked();
    m_cadastro.promocao.inicio = dtpDataInicio->date();
    m_cadastro.promocao.fim = dtpDataFim->date();
    for (size_t d = 0; d < 7; ++d)
        m_cadastro.promocao.dias[d].marcado = chbxDias[d]->isChecked();
}

void TFormCadEstoque::aplicaPermissoes()
{
    const QString p = shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 50);
    permissoesEstoque = p;
    permissoesCusto = shared::PermissoesFuncionarioModulo(shared::CodigoFuncionarioLogado, 56);
    m_somenteConsulta = shared::SomenteConsulta(p);
    if (!m_somenteConsulta)
        return;
    for (auto *w : findChildren<QLineEdit *>())
        w->setReadOnly(true);
    for (auto *w : findChildren<QComboBox *>())
        w->setEnabled(false);
    for (auto *w : findChildren<QCheckBox *>())
        w->setEnabled(false);
    BitBtnOK->setEnabled(false);
    BitBtnAnterior->setEnabled(false);
    BitBtnProximo->setEnabled(false);
    btnClonar->setEnabled(false);
    BitBtnHistorico->setEnabled(false);
    DBRichEditObservacao->setReadOnly(true);
    DBRichEditInfComplementar->setReadOnly(true);
}

bool TFormCadEstoque::confereFaixa(QLineEdit *edit, const QString &nome)
{
    Currency v;
    const auto erro = ValidaFaixaCampo(
        Currency::tryParse(edit->text().trimmed(), &v) ? std::optional<Currency>(v) : std::nullopt, nome);
    if (!erro)
        return true;
    shared::MostraMensagem(*erro, MessageKind::Warning);
    edit->clear();
    edit->setFocus();
    return false;
}

void TFormCadEstoque::KvDBEditLucroBrutoExit()
{
    if (!confereFaixa(KvDBEditCustoCompra, QStringLiteral("Custo de Compra")))
        return;
    const Currency custo = valorTexto(KvDBEditCustoCompra->text());
    const Currency margem = valorTexto(KvDBEditLucroBruto->text());
    if (custo > Currency(0) && margem > Currency(0))
        KvDBEditPreco->setText(
            textoComCasas(shared::PrecoPelaMargem(true, QStringLiteral("venda"), custo, margem)
                              .rounded(std::clamp(m_parametros.casasDecimaisPreco, 0, 4)),
                          m_parametros.casasDecimaisPreco));
}

QWidget *TFormCadEstoque::controle(const QString &nome) const
{
    return nome.isEmpty() ? nullptr : findChild<QWidget *>(nome);
}

bool TFormCadEstoque::BitBtnOKClick(OrigemGravacao origem)
{
    m_alterouProduto = true;
    if (m_somenteConsulta)
        return false;
    leTela();
    InteracaoFormularioProduto interacao;
    TContextoChecagemProduto ctx;
    ctx.conexao = &m_conexao;
    ctx.interacao = &interacao;
    ctx.permissoesEstoque = permissoesEstoque;
    ctx.permissoesCusto = permissoesCusto;
    ctx.casasDecimaisPreco = m_parametros.casasDecimaisPreco;
    ctx.casasDecimaisQtde = m_parametros.casasDecimaisQtde;
    ctx.simplesNacional = m_parametros.simplesNacional;
    ctx.locais = abaLocais->locais();
    for (auto &extensao : m_extensoes)
        extensao->checagem(ctx);
    {
        platform::db::Query u(m_conexao,
                              QStringLiteral("select CONVERSOR from TB_UNI_MEDIDA where UNIDADE = :U"));
        u.param(QStringLiteral("U")).setString(m_cadastro.estoque.uniMedida);
        u.open();
        if (!u.eof() && !u.field(0).isNull())
            ctx.conversorUnidade = u.field(0).asCurrency();
    }
    if (auto f = ValidaCadastroProduto(m_cadastro, ctx)) {
        mostraCadastro();
        if (!f->mensagem.isEmpty())
            shared::MostraMensagem(f->mensagem, f->tipo);
        static const QStringList paginas{QString(), QStringLiteral("Cadastro"),
                                         QStringLiteral("Tributos Adicionais"), QStringLiteral("Grade"),
                                         QStringLiteral("Locais")};
        const QString pagina = paginas.at(int(f->pagina));
        for (int t = 0; !pagina.isEmpty() && t < PageControlEstoque->count(); ++t)
            if (PageControlEstoque->tabText(t) == pagina)
                PageControlEstoque->setCurrentIndex(t);
        if (QWidget *w = controle(f->foco); w && w->isEnabled())
            w->setFocus();
        return false;
    }
    for (auto &extensao : m_extensoes)
        if (!extensao->valida(m_cadastro))
            return false;
    TContextoGravacaoProduto gravacao;
    gravacao.conexao = &m_conexao;
    gravacao.idFuncionario = shared::CodigoFuncionarioLogado;
    gravacao.build = shared::VersaoBuildAtual();
    gravacao.origem = origem;
    gravacao.casasDecimaisPreco = m_parametros.casasDecimaisPreco;
    gravacao.casasDecimaisQtde = m_parametros.casasDecimaisQtde;
    gravacao.multiEmpresaEstoque = m_parametros.multiEmpresaEstoque;
    gravacao.consultaTributaria = m_parametros.consultaTributaria;
    gravacao.taxasIguais = m_parametros.taxasIguais;
    gravacao.comoCarregado = &m_comoCarregado;
    gravacao.etapasComplementares.push_back(EtapaEmbalagensECombustivel());
    for (auto &extensao : m_extensoes)
        extensao->etapas(gravacao);
    const auto r = GravaProduto(m_cadastro, gravacao);
    for (const auto &m : r.mensagens)
        shared::MostraMensagem(m.texto, m.tipo);
    for (const auto &a : r.avisosPosGravacao)
        shared::MostraMensagem(a, MessageKind::Information);
    if (!r.sucesso)
        return false;
    setProperty("tag", 1);
    if (origem == OrigemGravacao::Ok) {
        done(1);
        return true;
    }
    if ((origem == OrigemGravacao::Anterior || origem == OrigemGravacao::Proximo) && navegacao) {
        const int outro = navegacao(m_cadastro.estoque.idEstoque, origem == OrigemGravacao::Proximo);
        if (outro > 0)
            if (auto c = CarregaProduto(m_conexao, outro))
                m_cadastro = std::move(*c);
    }
    guardaReferenciaCarregada();
    mostraCadastro();
    return true;
}

void TFormCadEstoque::KvDBEditNCMExit()
{
    if (NcmNumeroValido(KvDBEditNCM->text()))
        return;
    shared::MostraMensagem(QStringLiteral("Número inválido."), MessageKind::Warning);
    KvDBEditNCM->setFocus();
}

void TFormCadEstoque::BitBtnValidaNCMClick()
{
    if (NcmNaTabelaIbpt(m_conexao, KvDBEditNCM->text())) {
        shared::MostraMensagem(MensagemNcmCorreto(), MessageKind::Information);
        KvDBEditCEST->setFocus();
        return;
    }
    shared::MostraMensagem(MensagemNcmNaoEncontrado(), MessageKind::Information);
    KvDBEditNCM->setFocus();
}

void TFormCadEstoque::btnCESTClick()
{
    if (KvDBEditNCM->text().trimmed().isEmpty())
        return;
    TFormSelecionaCEST dialogo(m_conexao, KvDBEditNCM->text().trimmed(), KvDBEditCEST->text(), this);
    dialogo.exec();
    const QString cest = dialogo.cestEscolhido();
    if (!cest.isEmpty())
        KvDBEditCEST->setText(cest);
}

void TFormCadEstoque::Clonar()
{
    leTela();
    m_cadastro = ClonaProduto(m_cadastro);
    setProperty("tag", 0);
    mostraCadastro();
}

} // namespace tavil::backoffice
