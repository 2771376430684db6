// The product form's first tab, "Cadastro".
#include "backoffice/registrations/products/ui/product_registration_tab.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "backoffice/registrations/prices/ui/price_assistant_form.h"
#include "backoffice/registrations/products/catalogos_produto.h"
#include "backoffice/registrations/products/product_checks.h"
#include "backoffice/registrations/products/product_costs.h"
#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/products/product_gtin.h"
#include "backoffice/registrations/products/product_layout.h"
#include "backoffice/registrations/products/product_side_data.h"
#include "backoffice/registrations/products/product_tax_fields.h"
#include "backoffice/registrations/products/texto_com_casas.h"
#include "backoffice/registrations/products/ui/catalogue_forms.h"
#include "backoffice/registrations/products/ui/ncm_nao_encontrado_dialog.h"
#include "backoffice/registrations/products/ui/product_code_dialogs.h"
#include "backoffice/registrations/products/ui/product_data_fields.h"
#include "backoffice/registrations/products/ui/product_fiscal_fields.h"
#include "backoffice/registrations/products/ui/product_interaction.h"
#include "backoffice/registrations/products/ui/product_locations_tab.h"
#include "backoffice/registrations/products/ui/product_registration_fields.h"
#include "backoffice/registrations/products/ui/product_side_dialogs.h"
#include "backoffice/registrations/taxdata/ui/imendes_panel.h"
#include "fiscal/dfe/fsc_exception.h"
#include "platform/db/query.h"
#include "platform/ui/combo_search.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/business/stock_checks.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/taxes/document_amounts.h"
#include "shared/routines/ui/form_helpers.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

namespace {

// Text that does not parse, an empty field included, counts as 0, so a caller cannot tell "nothing
// typed" from a typed zero. Where that difference matters, as with the sale price in le(), the
// text is parsed there instead.
Currency valorTexto(const QString &t)
{
    Currency v;
    return Currency::tryParse(t.trimmed(), &v) ? v : Currency(0);
}

// The object name is part of the contract: mostra() and KvDBEditCodBarrasExit() find controls
// through findChild() by name, so a renamed control is silently not found. The parent owns the new
// field and deletes it.
QLineEdit *edit(const char *nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

} // namespace

// One filter object serves the colour and size panel and both of its fields. A press on any of
// them becomes the single signal clicado().
bool AbreGradeAoClicar::eventFilter(QObject *, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonPress)
        Q_EMIT clicado();
    // Returning false lets the press continue to the widget; true would swallow it.
    return false;
}

// The rows are added in the order the user sees them, and the signals that need several controls
// are connected near the end. The base class is initialised before the members, so it receives
// ligacoes while it is still full; the move into m_ligacoes comes after.
TAbaCadastroProduto::TAbaCadastroProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                                         const TParametrosProduto &parametros, Ligacoes ligacoes,
                                         QWidget *parent)
    : TAbaProduto(conexao, cadastro, ligacoes, parent), m_parametros(parametros),
      m_ligacoes(std::move(ligacoes))
{
    QWidget *pagina = this;
    auto *f = new QFormLayout(pagina);
    m_form = f;
    KvDBEditDescricao = edit("KvDBEditDescricao", pagina);
    KvDBEditDescricao->setMaxLength(60);
    dblEST_TIPO_ITEM_SIS = new QComboBox(pagina);
    dblEST_TIPO_ITEM_SIS->setObjectName(QStringLiteral("dblEST_TIPO_ITEM_SIS"));
    // the type carried from the last product stays unless chosen: a stray key does not move it on
    platform::ui::BuscaPeloInicioNoCombo(dblEST_TIPO_ITEM_SIS);
    dblUni_Medida = new QComboBox(pagina);
    dblUni_Medida->setObjectName(QStringLiteral("dblUni_Medida"));
    {
        // The lists are filled before any signal of these combos is connected, so adding the
        // entries runs none of the handlers below. Each item type carries its id as item data,
        // which mostra() searches and le() reads back; the unit is identified by its text alone.
        const TCatalogosProduto catalogos(m_conexao);
        for (const TOpcaoCatalogo &t : catalogos.TiposItem())
            dblEST_TIPO_ITEM_SIS->addItem(t.descricao, t.id);
        for (const QString &unidade : catalogos.UnidadesAtivas())
            dblUni_Medida->addItem(unidade);
    }
    rgGradeSerie = new QComboBox(pagina);
    rgGradeSerie->setObjectName(QStringLiteral("rgGradeSerie"));
    // "Nenhum" has to stay at index 0: mostra() falls back to that index for an unknown code and
    // ajusta() selects it by number. The letters in the item data are what the record stores.
    rgGradeSerie->addItem(QStringLiteral("Nenhum"), QStringLiteral("N"));
    rgGradeSerie->addItem(QStringLiteral("Serial"), QStringLiteral("S"));
    rgGradeSerie->addItem(QStringLiteral("Grade"), QStringLiteral("G"));
    KvDBEditPreco = edit("KvDBEditPreco", pagina);
    KvDBEditCustoCompra = edit("KvDBEditCustoCompra", pagina);
    KvDBEditCustoMedio = edit("KvDBEditCustoMedio", pagina);
    KvDBEditLucroBruto = edit("KvDBEditLucroBruto", pagina);
    KvDBEditQuantidade = edit("KvDBEditQuantidade", pagina);
    KvDBEditCodBarras = edit("KvDBEditCodBarras", pagina);
    KvDBEditNCM = edit("KvDBEditNCM", pagina);
    KvDBEditComissao = edit("KvDBEditComissao", pagina);
    dblCST = edit("dblCST", pagina);
    f->addRow(QStringLiteral("Descrição:"), KvDBEditDescricao);
    f->addRow(QStringLiteral("Tipo de Item:"), dblEST_TIPO_ITEM_SIS);
    // A field with its button beside it, on one row of the form.
    const auto comBotao = [&](const QString &rotulo, QWidget *campo, const char *nome, const QString &texto,
                              const QString &dica, void (TAbaCadastroProduto::*acao)()) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(campo, 1);
        auto *b = new QPushButton(texto, pagina);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        linha->addWidget(b);
        f->addRow(rotulo, linha);
        // acao is captured by value because comBotao's parameters are gone by the time the button
        // is clicked; capturing it by reference would leave the slot with a dangling member
        // pointer.
        connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
    };
    comBotao(QStringLiteral("Unidade de Medida:"), dblUni_Medida, "btnUni_medidaIncluir",
             QStringLiteral("..."), QStringLiteral("Abrir o pagina de unidades de medida"),
             &TAbaCadastroProduto::btnUni_medidaIncluirClick);
    f->addRow(QStringLiteral("Controle:"), rgGradeSerie);
    {
        PanelExibeGrade = new QWidget(pagina);
        PanelExibeGrade->setObjectName(QStringLiteral("PanelExibeGrade"));
        auto *h = new QHBoxLayout(PanelExibeGrade);
        h->setContentsMargins(0, 0, 0, 0);
        edtExibeCor = edit("edtExibeCor", PanelExibeGrade);
        edtExibeTamanho = edit("edtExibeTamanho", PanelExibeGrade);
        // A line edit accepts the mouse press itself, even when read-only, so the press does not
        // travel up to the panel. That is why the filter is installed on both fields as well as on
        // the panel.
        auto *abreGrade = new AbreGradeAoClicar(this);
        PanelExibeGrade->installEventFilter(abreGrade);
        for (QLineEdit *e : {edtExibeCor, edtExibeTamanho}) {
            e->setReadOnly(true);
            // Without focus the two display fields are skipped by Tab and show no cursor when
            // clicked.
            e->setFocusPolicy(Qt::NoFocus);
            e->installEventFilter(abreGrade);
        }
        h->addWidget(new QLabel(QStringLiteral("Cor:"), PanelExibeGrade));
        h->addWidget(edtExibeCor);
        h->addWidget(new QLabel(QStringLiteral("Tamanho:"), PanelExibeGrade));
        h->addWidget(edtExibeTamanho);
        h->addStretch();
        f->addRow(QString(), PanelExibeGrade);
        // The hook is optional: with no mostraGrade set, a click on the panel does nothing.
        connect(abreGrade, &AbreGradeAoClicar::clicado, this, [this] {
            if (m_ligacoes.mostraGrade)
                m_ligacoes.mostraGrade();
        });
    }
    comBotao(QStringLiteral("Preço em R$:"), KvDBEditPreco, "btnAssistente_preco", QStringLiteral("..."),
             QStringLiteral("Assistente para cálculo do preço de venda"),
             &TAbaCadastroProduto::btnAssistente_precoClick);
    f->addRow(QStringLiteral("Custo de Compra:"), KvDBEditCustoCompra);
    comBotao(QStringLiteral("% Lucro Bruto:"), KvDBEditLucroBruto, "bitBtnCalcLucro",
             QStringLiteral("Calcular"), QStringLiteral("Calcular o % Lucro Bruto"),
             &TAbaCadastroProduto::bitBtnCalcLucroClick);
    auto *custoMedio = new QHBoxLayout;
    custoMedio->addWidget(KvDBEditCustoMedio);
    auto *btnCustoMedio = new QPushButton(QStringLiteral("Recalcular"), pagina);
    btnCustoMedio->setObjectName(QStringLiteral("btnCustoMedio"));
    btnCustoMedio->setToolTip(QStringLiteral("Recalcular custo médio do produto"));
    custoMedio->addWidget(btnCustoMedio);
    f->addRow(QStringLiteral("Custo Médio:"), custoMedio);
    connect(btnCustoMedio, &QPushButton::clicked, this, [this] {
        // The typed values go into m_cadastro before the recalculation uses it, and the screen is
        // filled again when the function reports true. Without this read, the refresh would
        // overwrite what the user had typed but not yet stored.
        leTela();
        InteracaoFormularioProduto interacao;
        if (RecalculaCustoMedioProduto(
                m_conexao, m_cadastro,
                m_ligacoes.permissoesEstoque ? m_ligacoes.permissoesEstoque() : QString(), interacao))
            mostraCadastro();
    });
    {
        // "..." beside the quantity: the identifier's quantity in each company of the group.
        auto *qtd = new QHBoxLayout;
        qtd->addWidget(KvDBEditQuantidade);
        auto *SpeedButtonQuantidade = new QPushButton(QStringLiteral("..."), pagina);
        SpeedButtonQuantidade->setObjectName(QStringLiteral("SpeedButtonQuantidade"));
        SpeedButtonQuantidade->setVisible(shared::UtilizaMultiEmpresa(m_conexao));
        qtd->addWidget(SpeedButtonQuantidade);
        btnDetalhesReserva = new QPushButton(QStringLiteral("Qtd. Reserva:"), pagina);
        btnDetalhesReserva->setObjectName(QStringLiteral("btnDetalhesReserva"));
        btnDetalhesReserva->setFlat(true);
        btnDetalhesReserva->setToolTip(QStringLiteral("Documentos que reservam o produto"));
        qtd->addWidget(btnDetalhesReserva);
        lblQtdReserva = new QLabel(pagina);
        lblQtdReserva->setObjectName(QStringLiteral("lblQtdReserva"));
        qtd->addWidget(lblQtdReserva);
        connect(btnDetalhesReserva, &QPushButton::clicked, this, [this] { btnDetalhesReservaClick(); });
        f->addRow(QStringLiteral("Quantidade:"), qtd);
        connect(SpeedButtonQuantidade, &QPushButton::clicked, this, [this] {
            // atual() needs an item to refer to, so an empty product opens no dialog.
            if (m_cadastro.itens.empty())
                return;
            TfmEstProdutoEmpresa dialogo(m_conexao, m_cadastro.atual().idIdentificador,
                                         m_parametros.casasDecimaisQtde, window());
            dialogo.exec();
        });
    }
    // the commission sits right before the bar code, which Tab reaches from it
    f->addRow(QStringLiteral("% Comissão:"), KvDBEditComissao);
    {
        auto *codBarras = new QHBoxLayout;
        codBarras->addWidget(KvDBEditCodBarras);
        auto *btnConsultaGTIN = new QPushButton(QStringLiteral("GTIN"), pagina);
        btnConsultaGTIN->setObjectName(QStringLiteral("btnConsultaGTIN"));
        btnConsultaGTIN->setToolTip(QStringLiteral("Consulta GTIN"));
        codBarras->addWidget(btnConsultaGTIN);
        btnCodigoBarrasProdutoPesado = new QPushButton(QStringLiteral("KG"), pagina);
        btnCodigoBarrasProdutoPesado->setObjectName(QStringLiteral("btnCodigoBarrasProdutoPesado"));
        btnCodigoBarrasProdutoPesado->setToolTip(QStringLiteral("Criar código para produto pesado"));
        codBarras->addWidget(btnCodigoBarrasProdutoPesado);
        connect(btnCodigoBarrasProdutoPesado, &QPushButton::clicked, this,
                [this] { btnCodigoBarrasProdutoPesadoClick(); });
        f->addRow(QStringLiteral("Código de Barras:"), codBarras);
        connect(btnConsultaGTIN, &QPushButton::clicked, this, [this] { btnConsultaGTINClick(); });
    }
    // The data fields are mounted in two steps: the complementary description goes here, right
    // below the bar code, and the remaining rows follow in montaDados() after the fiscal ones.
    // This step also has to precede the connection to dados->KvDBEditDescCmpl further down.
    dados = new TCamposDadosProduto(*this);
    dados->montaDescricaoComplementar(f);
    // The tax-rule service's panel and its query when the bar code is left.
    auto *painelIMendes = new TPainelIMendes(
        m_conexao,
        [this]() -> TCadastroProduto & {
            // Each time the panel asks for the product it first gets the screen's current
            // contents, so it works with what is typed and not with what was last stored.
            leTela();
            return m_cadastro;
        },
        [this] { mostraCadastro(); }, pagina);
    f->addRow(painelIMendes);
    // only a company that uses the tax-rule service sees its panel
    f->setRowVisible(painelIMendes, m_parametros.consultaTributaria);
    m_painelIMendes = painelIMendes;
    // editingFinished comes both from losing the focus and from Return. The handler therefore
    // looks at where the focus is now to decide how far to go. Leaving the complementary
    // description runs the same check on the code.
    connect(KvDBEditCodBarras, &QLineEdit::editingFinished, this, [this] { KvDBEditCodBarrasExit(); });
    connect(dados->KvDBEditDescCmpl, &QLineEdit::editingFinished, this, [this] { KvDBEditCodBarrasExit(); });
    {
        // The NCM with its check against the IBPT table, and the CEST with its chooser.
        auto *ncm = new QHBoxLayout;
        ncm->addWidget(KvDBEditNCM);
        auto *BitBtnValidaNCM = new QPushButton(QStringLiteral("Validar"), pagina);
        BitBtnValidaNCM->setObjectName(QStringLiteral("BitBtnValidaNCM"));
        BitBtnValidaNCM->setToolTip(QStringLiteral("Clique para validar o NCM"));
        ncm->addWidget(BitBtnValidaNCM);
        KvDBEditCEST = edit("KvDBEditCEST", pagina);
        KvDBEditCEST->setMaxLength(7);
        ncm->addWidget(new QLabel(QStringLiteral("CEST:"), pagina));
        ncm->addWidget(KvDBEditCEST);
        auto *btnCEST = new QPushButton(QStringLiteral("..."), pagina);
        btnCEST->setObjectName(QStringLiteral("btnCEST"));
        ncm->addWidget(btnCEST);
        f->addRow(QStringLiteral("NCM:"), ncm);
        // The NCM row is a layout of several controls, so ajusta() hides it by this index. Rows
        // appended later do not disturb it, but a row inserted or removed above it would make the
        // index point at another row.
        m_linhaNcm = f->rowCount() - 1;
        connect(KvDBEditNCM, &QLineEdit::editingFinished, this, [this] { KvDBEditNCMExit(); });
        connect(BitBtnValidaNCM, &QPushButton::clicked, this, [this] { BitBtnValidaNCMClick(); });
        connect(btnCEST, &QPushButton::clicked, this, [this] { btnCESTClick(); });
    }
    f->addRow(QStringLiteral("CST NFe:"), dblCST);
    // The place of this call and of montaDados() and TCamposRegistroProduto below decides where
    // their rows appear, and so also the Tab order, which is taken from the finished form.
    fiscais = new TCamposFiscaisProduto(*this, f);
    dados->montaDados(f);
    dbedtPRC_PROMOCIONAL = edit("dbedtPRC_PROMOCIONAL", pagina);
    chbxPeriodo = new QCheckBox(QStringLiteral("Período"), pagina);
    chbxPeriodo->setObjectName(QStringLiteral("chbxPeriodo"));
    chbxDiasSemana = new QCheckBox(QStringLiteral("Dias da Semana"), pagina);
    chbxDiasSemana->setObjectName(QStringLiteral("chbxDiasSemana"));
    dtpDataInicio = new QDateEdit(pagina);
    dtpDataInicio->setObjectName(QStringLiteral("dtpDataInicio"));
    dtpDataFim = new QDateEdit(pagina);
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
    // The position is the weekday, Sunday at 0 to Saturday at 6. The box names,
    // NomesDiasPromocao() and m_cadastro.promocao.dias are all read with this same index, so they
    // must keep the same order.
    for (size_t d = 0; d < 7; ++d) {
        chbxDias[d] = new QCheckBox(NomesDiasPromocao()[d].left(3), pagina);
        chbxDias[d]->setObjectName(QLatin1String(caixas[d]));
        promo->addWidget(chbxDias[d]);
    }
    f->addRow(QStringLiteral("Promoção (R$):"), promo);
    // Until registro is assigned, AjustaBotaoReferencia() returns without doing anything, because
    // it needs a button that belongs to it. The signals that call it are connected after this
    // line.
    registro = new TCamposRegistroProduto(*this, f);
    // Tab follows the rows as they are seen ("% Comissão", the bar code, NCM, CEST, CST NFe ...), not the
    // order the controls were made in.
    shared::OrdemTabulacaoVisual(f);
    // Leaving the item type (a choice in the list): the change rule, then the layout of the new type.
    connect(dblEST_TIPO_ITEM_SIS, &QComboBox::activated, this, [this] {
        if (m_ligacoes.tipoItemEscolhido)
            m_ligacoes.tipoItemEscolhido();
    });
    // Unlike activated, currentTextChanged also reports changes made by code, which is wanted
    // here: the two code buttons must match the unit when another product is shown, too. The same
    // holds for textChanged of the bar code.
    connect(dblUni_Medida, &QComboBox::currentTextChanged, this, [this] { AjustaBotaoReferencia(); });
    connect(KvDBEditCodBarras, &QLineEdit::textChanged, this, [this] { AjustaBotaoReferencia(); });
    connect(rgGradeSerie, &QComboBox::activated, this, [this] {
        if (m_ligacoes.controleEscolhido)
            m_ligacoes.controleEscolhido();
    });
    // setText() does not emit editingFinished, so these checks run when the user leaves a field
    // and not when mostra() or a calculation fills it.
    connect(KvDBEditPreco, &QLineEdit::editingFinished, this,
            [this] { confereFaixa(KvDBEditPreco, QStringLiteral("Preço em R$")); });
    connect(KvDBEditCustoMedio, &QLineEdit::editingFinished, this,
            [this] { confereFaixa(KvDBEditCustoMedio, QStringLiteral("Custo Médio")); });
    connect(KvDBEditLucroBruto, &QLineEdit::editingFinished, this, [this] { KvDBEditLucroBrutoExit(); });
    connect(KvDBEditQuantidade, &QLineEdit::editingFinished, this,
            [this] { KvDBEditQuantidadeExit(KvDBEditQuantidade); });
    connect(dblCST, &QLineEdit::editingFinished, this, [this] { dblCSTExit(); });
}

// Copies m_cadastro to the controls and is the counterpart of le(); a field added to one normally
// needs its line in the other. It also sets what may be edited, from the consultation mode and
// from the locks that stock movements and issued documents put on the product.
void TAbaCadastroProduto::mostra()
{
    const auto &e = m_cadastro.estoque;
    KvDBEditDescricao->setText(e.descricao);
    // findData() gives -1 for a type missing from the list, which leaves the combo without a
    // choice; le() turns that state into the id -1.
    dblEST_TIPO_ITEM_SIS->setCurrentIndex(dblEST_TIPO_ITEM_SIS->findData(e.idTipoItem));
    dblUni_Medida->setCurrentIndex(dblUni_Medida->findText(e.uniMedida));
    // An unknown code gives -1 here and max() makes it 0, so the combo shows "Nenhum" instead of
    // staying blank.
    rgGradeSerie->setCurrentIndex(std::max(0, rgGradeSerie->findData(e.gradeSerie)));
    // Prices in the price decimals, quantities in the quantity decimals, margins with two.
    const int casasPreco = m_parametros.casasDecimaisPreco, casasQtde = m_parametros.casasDecimaisQtde;
    const bool impressoraFiscal = shared::ExisteImpressoraFiscalAtiva();
    const auto temMovimentos = [](int id) { return shared::ProdutoTemMovimentos(id); };
    // An active fiscal printer or an issued NFC-e counts the same for these locks. The quantity
    // further down is judged with the printer alone, which is why impressoraFiscal is kept as a
    // separate value.
    const TTravasMovimento travas =
        TravasPorMovimento(m_cadastro, impressoraFiscal || shared::ExisteNFCeEmitidaSC(), temMovimentos);
    dblUni_Medida->setEnabled(!somenteConsulta() && !travas.unidade);
    // The button was created inside comBotao and has no member, so it is looked up by its object
    // name. It follows the unit's lock, since registering a unit also reloads and reselects the
    // unit list.
    if (auto *incluir = findChild<QPushButton *>(QStringLiteral("btnUni_medidaIncluir")))
        incluir->setEnabled(!somenteConsulta() && !travas.unidade);
    // A product without a price shows an empty field, and le() turns the empty field back into "no
    // price". Showing 0 here would give the product a price of zero on the next read.
    KvDBEditPreco->setText(e.prcVenda ? TextoComCasas(*e.prcVenda, casasPreco) : QString());
    KvDBEditCustoCompra->setText(TextoComCasas(e.prcCusto, casasPreco));
    KvDBEditLucroBruto->setText(TextoComCasas(e.margemLb, 2));
    KvDBEditComissao->setText(TextoComCasas(e.porComissao, 2));
    if (!m_cadastro.itens.empty()) {
        const auto &i = m_cadastro.atual();
        KvDBEditQuantidade->setText(TextoComCasas(i.qtdAtual, casasQtde));
        // The quantity stays readable but locked unless every rule in QuantidadeEditavel() permits
        // a change. The date comes from the database server, so the workstation's clock has no say
        // in it. Without a permissions hook an empty string is passed.
        KvDBEditQuantidade->setReadOnly(
            somenteConsulta() ||
            !QuantidadeEditavel(m_cadastro, impressoraFiscal, temMovimentos,
                                shared::LeDataHoraServidor(&m_conexao, QChar('D')).date(),
                                m_ligacoes.permissoesEstoque ? m_ligacoes.permissoesEstoque() : QString(),
                                shared::CodigoFuncionarioLogado));
        KvDBEditCustoMedio->setText(TextoComCasas(i.prcMedio, casasPreco));
        KvDBEditCodBarras->setText(i.codBarra);
        edtExibeCor->setText(i.descNivel1);
        edtExibeTamanho->setText(i.descNivel2);
        KvDBEditNCM->setText(i.codNcm);
        KvDBEditCEST->setText(i.codCest);
        dblCST->setText(i.cst);
        dbedtPRC_PROMOCIONAL->setText(TextoComCasas(i.prcPromocional, casasPreco));
    }
    // The colour and size panel needs both conditions: a product kept as a grid that is at the
    // moment a service hides it.
    m_form->setRowVisible(PanelExibeGrade, m_cadastro.grade() && !m_cadastro.servicoSelecionado());
    fiscais->mostra();
    dados->mostra();
    // Placed after dados->mostra(), so that a state set there does not undo the lock computed from
    // the movements.
    dados->ComboBoxIPPT->setEnabled(!somenteConsulta() && !travas.ippt);
    chbxPeriodo->setChecked(m_cadastro.promocao.periodo);
    chbxDiasSemana->setChecked(m_cadastro.promocao.diasSemana);
    dtpDataInicio->setDate(m_cadastro.promocao.inicio);
    dtpDataFim->setDate(m_cadastro.promocao.fim);
    for (size_t d = 0; d < 7; ++d)
        chbxDias[d]->setChecked(m_cadastro.promocao.dias[d].marcado);
    registro->mostra();
    // Another product on a shown form (Anterior/Próximo, a clone): the panel follows it (it reads itself
    // when shown). It reads the screen, so it comes after every field is shown.
    if (auto *painel = qobject_cast<TPainelIMendes *>(m_painelIMendes); painel && painel->isVisible())
        painel->Atualiza();
}

// Writes the controls back to m_cadastro without validating them; the checks live in the Exit
// handlers and in the product checks. The button handlers that work on m_cadastro read the screen
// first, so they see values that are typed but not yet saved.
void TAbaCadastroProduto::le()
{
    auto &e = m_cadastro.estoque;
    e.descricao = KvDBEditDescricao->text();
    e.idTipoItem =
        dblEST_TIPO_ITEM_SIS->currentIndex() < 0 ? -1 : dblEST_TIPO_ITEM_SIS->currentData().toInt();
    e.uniMedida = dblUni_Medida->currentText();
    e.gradeSerie = rgGradeSerie->currentData().toString();
    Currency preco;
    // The price keeps "none" apart from zero: "0" stores a price of 0, while an empty or
    // unreadable text clears it. The amounts below have no such state and become 0.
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
        // The comparison must come before the assignments below, which would make both sides
        // equal. For example, a loaded item with quantity 5 and "7" typed differs, becomes
        // Alterada and then receives 7. An item in any state other than Carregada keeps it, so a
        // new row is not turned into a changed one.
        if (i.estado == EstadoLinha::Carregada &&
            (qtd != i.qtdAtual || KvDBEditNCM->text() != i.codNcm ||
             KvDBEditCodBarras->text() != i.codBarra || KvDBEditCEST->text().trimmed() != i.codCest))
            i.estado = EstadoLinha::Alterada;
        i.qtdAtual = qtd;
        i.prcMedio = valorTexto(KvDBEditCustoMedio->text());
        i.codBarra = KvDBEditCodBarras->text();
        i.codNcm = KvDBEditNCM->text();
        // The CEST is trimmed both here and in the comparison above; trimming in one place alone
        // would mark an item as changed because of a stray space.
        i.codCest = KvDBEditCEST->text().trimmed();
        i.cst = dblCST->text();
        i.prcPromocional = valorTexto(dbedtPRC_PROMOCIONAL->text());
    }
    fiscais->le();
    dados->le();
    registro->le();
    m_cadastro.promocao.periodo = chbxPeriodo->isChecked();
    m_cadastro.promocao.diasSemana = chbxDiasSemana->isChecked();
    m_cadastro.promocao.inicio = dtpDataInicio->date();
    m_cadastro.promocao.fim = dtpDataFim->date();
    // This loop stores the marks of the weekdays alone; their start and end times are controls of
    // registro.
    for (size_t d = 0; d < 7; ++d)
        m_cadastro.promocao.dias[d].marcado = chbxDias[d]->isChecked();
}

// Returns true when the quantity is accepted. An accepted empty text is replaced by a written
// zero, so the field does not stay blank; a refused text is reported and cleared, and the focus
// returns to the quantity.
bool TAbaCadastroProduto::KvDBEditQuantidadeExit(QLineEdit *edit)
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

// Returns true when the value is within the field's range. Unreadable text is passed on as "no
// value" and not as 0, so ValidaFaixaCampo() can tell the two apart. nome is the label used for
// the message, and a refused field is cleared and focused again.
bool TAbaCadastroProduto::confereFaixa(QLineEdit *edit, const QString &nome, bool exigePositivo)
{
    Currency v;
    const auto erro = ValidaFaixaCampo(
        Currency::tryParse(edit->text().trimmed(), &v) ? std::optional<Currency>(v) : std::nullopt, nome,
        exigePositivo);
    if (!erro)
        return true;
    shared::MostraMensagem(*erro, MessageKind::Warning);
    edit->clear();
    edit->setFocus();
    return false;
}

// Leaving the margin recalculates the sale price from the cost, so the cost is checked first and a
// refused cost stops the calculation. The new price is written to the screen and reaches
// m_cadastro with the next le().
void TAbaCadastroProduto::KvDBEditLucroBrutoExit()
{
    if (!confereFaixa(KvDBEditCustoCompra, QStringLiteral("Custo de Compra")))
        return;
    const Currency custo = valorTexto(KvDBEditCustoCompra->text());
    const Currency margem = valorTexto(KvDBEditLucroBruto->text());
    // Both values must be above zero. With an empty cost or a margin of 0 the price already typed
    // stays as it is.
    if (custo > Currency(0) && margem > Currency(0))
        KvDBEditPreco->setText(
            TextoComCasas(shared::PrecoPelaMargem(true, QStringLiteral("venda"), custo, margem)
                              .rounded(std::clamp(m_parametros.casasDecimaisPreco, 0, 4)),
                          m_parametros.casasDecimaisPreco));
}

// The opposite direction of KvDBEditLucroBrutoExit(): the margin comes from the cost and the
// price. The result goes into the record first and then to the screen, so leTela() has to run
// before it; run afterwards, it would put the old margin text back.
void TAbaCadastroProduto::bitBtnCalcLucroClick()
{
    leTela();
    auto &e = m_cadastro.estoque;
    if (m_cadastro.servicoSelecionado()) {
        shared::MostraMensagem(QStringLiteral("Para serviço não é feito o cálculo do \"% Lucro Bruto\"."),
                               MessageKind::Information);
        return;
    }
    // A missing price is treated as 0 and so ends in the message below, the same as a zero cost.
    const Currency preco = e.prcVenda.value_or(Currency(0));
    if (e.prcCusto > Currency(0) && preco > Currency(0)) {
        // The margin is rounded with the price decimals, at most 4, but mostra() writes it with
        // two. With 3 price decimals the record holds three places while the field shows two.
        e.margemLb = shared::MargemPeloPreco(true, e.prcCusto, preco, e.margemLb)
                         .rounded(std::clamp(m_parametros.casasDecimaisPreco, 0, 4));
        mostraCadastro();
        return;
    }
    shared::MostraMensagem(
        QStringLiteral("Não foi possível atualizar o \"% Lucro Bruto\"!\r\rCampo \"Custo de "
                       "Compra\" ou \"Preço em R$\" com valor zero."),
        MessageKind::Information);
}

// Opens the price assistant with the product's cost and takes over its price when it is accepted.
// The record is read from the screen first, so a cost just typed is the one the assistant starts
// from.
void TAbaCadastroProduto::btnAssistente_precoClick()
{
    leTela();
    auto &e = m_cadastro.estoque;
    if (m_cadastro.servicoSelecionado()) {
        shared::MostraMensagem(QStringLiteral("Para serviço não é feito o cálculo do preço de venda."),
                               MessageKind::Information);
        return;
    }
    TFormAssistentePrecoVenda assistente(m_conexao, e.idEstoque, window());
    assistente.simplesNacional = m_parametros.simplesNacional;
    try {
        // With no cost to start from, setCusto() throws, and the text of the exception is shown as
        // plain information before leaving. Nothing has been changed in the product by then beyond
        // the screen read above.
        assistente.setCusto(e.prcCusto);
    } catch (const std::runtime_error &erro) {
        // no cost and no composition to take one from
        shared::MostraMensagem(QString::fromUtf8(erro.what()), MessageKind::Information);
        return;
    }
    if (assistente.exec() != QDialog::Accepted)
        return;
    // The assistant's cost is adopted when the product has none; a cost already registered is kept
    // even if another one was used in the dialog.
    if (e.prcCusto.isZero() && assistente.Custo() > Currency(0))
        e.prcCusto = assistente.Custo();
    // The margin divides by the cost, so a cost of zero must not get here. In that case neither
    // the price nor the margin is taken over.
    if (e.prcCusto > Currency(0)) {
        e.prcVenda = assistente.PrecoVenda();
        // The margin is a percentage of the cost, not of the price: with a cost of 8 and a price
        // of 10 it is (10 - 8) * 100 / 8 = 25.
        e.margemLb = ((assistente.PrecoVenda() - e.prcCusto) * Currency(100) / e.prcCusto).rounded(4);
    }
    mostraCadastro();
}

// An invalid number brings the focus back but stays in the field, so it can be corrected without
// typing it all again; confereFaixa() clears its field instead.
void TAbaCadastroProduto::KvDBEditNCMExit()
{
    if (NcmNumeroValido(KvDBEditNCM->text()))
        return;
    shared::MostraMensagem(QStringLiteral("Número inválido."), MessageKind::Warning);
    KvDBEditNCM->setFocus();
}

// Looks the number up in the IBPT table and moves the user on: to the CEST when it is found, back
// to the NCM after the notice when it is not.
void TAbaCadastroProduto::BitBtnValidaNCMClick()
{
    if (NcmNaTabelaIbpt(m_conexao, KvDBEditNCM->text())) {
        shared::MostraMensagem(MensagemNcmCorreto(), MessageKind::Information);
        KvDBEditCEST->setFocus();
        return;
    }
    TFrmNcmNaoEncontrado aviso(window());
    aviso.exec();
    KvDBEditNCM->setFocus();
}

void TAbaCadastroProduto::btnCESTClick()
{
    // The chooser works from the NCM, so without one there is nothing to open.
    if (KvDBEditNCM->text().trimmed().isEmpty())
        return;
    TFormSelecionaCEST dialogo(m_conexao, KvDBEditNCM->text().trimmed(), KvDBEditCEST->text(), window());
    dialogo.exec();
    const QString cest = dialogo.cestEscolhido();
    // The outcome is judged by the chosen code and not by the result of exec(): an empty choice
    // keeps the CEST already in the field.
    if (!cest.isEmpty())
        KvDBEditCEST->setText(cest);
}

// Queries the GTIN for the current product, asking the user through the callback when a decision
// is needed. Both kinds of failure end in a warning here, because an exception must not leave a
// slot and pass through Qt's event loop.
void TAbaCadastroProduto::btnConsultaGTINClick()
{
    leTela();
    try {
        const auto r = ConsultaGTIN(
            m_conexao, m_cadastro,
            [](const QString &texto) {
                return shared::CaixaMensagem(texto, QStringLiteral("Atenção"),
                                             platform::MbYesNo | platform::MbIconQuestion) ==
                       platform::AnswerYes;
            },
            ajusteGTIN);
        // The new data is shown before the message, so the user already sees the updated fields
        // behind it.
        if (r.atualizou)
            mostraCadastro();
        if (!r.mensagem.isEmpty())
            shared::MostraMensagem(r.mensagem, MessageKind::Information);
    } catch (const fiscal::EFscException &e) {
        // This error has a handler of its own because its text comes from mensagem(), while other
        // exceptions give theirs through what().
        shared::MostraMensagem(QStringLiteral("Não foi possível consultar o GTIN.\r\n") + e.mensagem(),
                               MessageKind::Warning);
    } catch (const std::exception &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível consultar o GTIN.\r\n") +
                                   QString::fromUtf8(e.what()),
                               MessageKind::Warning);
    }
}

// Checks the code of the item when the bar code or the complementary description is left, and may
// then start the tax-rule query. The order matters: read the screen, check and correct the code,
// show a failure, and consider the query last.
void TAbaCadastroProduto::KvDBEditCodBarrasExit()
{
    // When a field loses the focus, focusWidget() already names the control that receives it. It
    // is null when the application loses the focus, and it belongs to another window when a dialog
    // opens; in both cases the user has not moved on in this form, so nothing is checked.
    QWidget *destino = QApplication::focusWidget();
    if (!destino || destino->window() != window() || m_cadastro.itens.empty())
        return;
    leTela();
    // Both texts are working values that the check may rewrite through its reference parameters.
    // Comparing them with the item afterwards shows whether the record and the screen need
    // updating.
    QString codigo = m_cadastro.atual().codBarra, referencia = m_cadastro.atual().referencia;
    const auto falha = ConfereCodigoDoItem(codigo, referencia);
    if (codigo != m_cadastro.atual().codBarra || referencia != m_cadastro.atual().referencia) {
        m_cadastro.atual().codBarra = codigo;
        m_cadastro.atual().referencia = referencia;
        mostraCadastro();
    }
    if (falha) {
        MostraFalha(falha);
        // falha->foco holds an object name. If it is empty or matches no control of this tab, the
        // focus stays where the user put it.
        if (QWidget *foco = falha->foco.isEmpty() ? nullptr : findChild<QWidget *>(falha->foco))
            foco->setFocus();
        return;
    }
    const TItemProduto &item = m_cadastro.atual();
    const QString barras = item.codBarra.trimmed();
    // These cases skip the query without a message: the company does not use the service, the item
    // is marked "N", there is no code, or the code has exactly 7 characters and starts with 2. So
    // "2001234" is skipped, while a 13-digit code starting with 2 goes on to the next test.
    if (!m_parametros.consultaTributaria || item.consultarImendes == QLatin1String("N") || barras.isEmpty() ||
        (barras.size() == 7 && barras.startsWith(QLatin1Char('2'))))
        return;
    // Unlike the silent cases above, an obstacle found here is explained to the user. It is shown
    // whichever field comes next, since the destination is tested afterwards.
    if (const auto impedimento = ImpedimentoConsultaEAN(
            item, shared::LeParametro(m_conexao, QStringLiteral("IMENDES_COD_FAIXA")))) {
        shared::MostraMensagem(*impedimento, MessageKind::Information);
        return;
    }
    // the query runs when the user moves on to the complementary description, which then keeps the focus
    if (destino != dados->KvDBEditDescCmpl)
        return;
    if (auto *painel = qobject_cast<TPainelIMendes *>(m_painelIMendes))
        painel->AoSairCodigoBarras();
    dados->KvDBEditDescCmpl->setFocus();
}

// Checks a code and a reference for the current item and hands back possibly corrected ones
// through the same parameters. The result is empty when all is well or when the product has no
// item.
std::optional<FalhaProduto> TAbaCadastroProduto::ConfereCodigoDoItem(QString &codigo, QString &referencia)
{
    if (m_cadastro.itens.empty())
        return std::nullopt;
    // The check runs on a copy because it may alter the product. Only the unit is carried back to
    // m_cadastro here; whether the corrected code and reference are kept is left to the caller.
    TCadastroProduto copia = m_cadastro;
    copia.estoque.uniMedida = dblUni_Medida->currentText();
    copia.atual().codBarra = codigo;
    copia.atual().referencia = referencia;
    InteracaoFormularioProduto interacao;
    TContextoChecagemProduto ctx;
    // The context points to local objects, so it must not be kept beyond this call.
    ctx.conexao = &m_conexao;
    ctx.interacao = &interacao;
    // The enabled state of the unit combo, set in mostra() from the movement locks, is passed
    // along with the product.
    const auto falha = ConfereCodigoBarras(copia, dblUni_Medida->isEnabled(), ctx);
    if (copia.estoque.uniMedida != dblUni_Medida->currentText()) {
        m_cadastro.estoque.uniMedida = copia.estoque.uniMedida;
        // The combo must follow the record, or the next le() would read the old unit from the
        // screen and undo the change. A unit that is not in the list leaves the combo without a
        // choice.
        dblUni_Medida->setCurrentIndex(dblUni_Medida->findText(copia.estoque.uniMedida));
    }
    codigo = copia.atual().codBarra;
    referencia = copia.atual().referencia;
    return falha;
}

// A refused CST stops here and gets the focus back. The later test of the ICMS base just informs,
// and the user can move on.
void TAbaCadastroProduto::dblCSTExit()
{
    if (auto erro = ConfereCST(dblCST->text())) {
        shared::MostraMensagem(*erro, MessageKind::Warning);
        dblCST->setFocus();
        return;
    }
    // A CST typed gives the goods' origin its first digit.
    const QString origem = dblCST->text().trimmed().left(1);
    // With "160" typed, the origin looked up is "1". The choice changes when that entry is found
    // after position 0; an entry at position 0, or none, leaves the origin untouched.
    if (!origem.isEmpty() && fiscais->dblOrigem && fiscais->dblOrigem->findData(origem) > 0)
        fiscais->dblOrigem->setCurrentIndex(fiscais->dblOrigem->findData(origem));
    if (auto aviso = ConfereBaseICMS(dblCST->text(), (m_ligacoes.taxaNFe ? m_ligacoes.taxaNFe() : QString()),
                                     TaxasDoTipo(m_conexao, false), m_parametros.simplesNacional))
        shared::MostraMensagem(*aviso, MessageKind::Information);
}

// Keeps the two code buttons in step with the unit, so that they are not both enabled. For "kg"
// and an empty bar code, the reference button is off and the "KG" button on; once a bar code is
// there, both are off. In consultation mode both are off as well.
void TAbaCadastroProduto::AjustaBotaoReferencia()
{
    // Trimming and upper case make "kg" and " KG " count as the same unit.
    const QString un = dblUni_Medida->currentText().trimmed().toUpper();
    const bool pesado = un == QLatin1String("KG") || un == QLatin1String("KU");
    if (!registro)
        return;
    registro->btnGerarCodReferencia->setEnabled(!pesado && !somenteConsulta());
    if (btnCodigoBarrasProdutoPesado)
        btnCodigoBarrasProdutoPesado->setEnabled(pesado && KvDBEditCodBarras->text().trimmed().isEmpty() &&
                                                 !somenteConsulta());
}

void TAbaCadastroProduto::btnCodigoBarrasProdutoPesadoClick()
{
    if (m_cadastro.itens.empty())
        return;
    // The code is built from the item's identifier and placed on the screen; le() stores it later.
    KvDBEditCodBarras->setText(CodigoProdutoPesado(m_cadastro.atual().idIdentificador));
    // setText() reports a change only when the text differs, so the buttons are also updated
    // directly.
    AjustaBotaoReferencia();
}

void TAbaCadastroProduto::btnUni_medidaIncluirClick()
{
    QString nova;
    {
        // The inner block destroys the registration form before the unit list is reloaded; the
        // name of the new unit is taken out first, since it lives in that form.
        TFormCadUni_Medidas unidades(m_conexao, window());
        unidades.exec();
        nova = unidades.snovaunidade;
    }
    escolheUnidadeNova(nova);
}

// An empty name means that no unit was created. The list is read again even so, because the
// registration may have changed it, and the unit shown before is selected again.
void TAbaCadastroProduto::escolheUnidadeNova(const QString &unidade)
{
    const QString atual = unidade.isEmpty() ? dblUni_Medida->currentText() : unidade;
    recarregaUnidades(atual);
    // The record takes the new unit only if the reloaded list contains it; otherwise the product
    // would have a unit that the combo cannot show.
    if (!unidade.isEmpty() && dblUni_Medida->findText(unidade) >= 0)
        m_cadastro.estoque.uniMedida = unidade;
}

void TAbaCadastroProduto::recarregaUnidades(const QString &escolhida)
{
    // Clearing and refilling would otherwise emit currentTextChanged for passing states, such as
    // the empty list or the first unit added. The blocker ends with the method and restores the
    // signals.
    const QSignalBlocker b(dblUni_Medida);
    dblUni_Medida->clear();
    // The list depends on the unit held in the record, not on the one being chosen, which is why
    // escolheUnidadeNova() reloads before it assigns the new unit.
    for (const QString &unidade :
         TCatalogosProduto(m_conexao).UnidadesSemConversao(m_cadastro.estoque.uniMedida))
        dblUni_Medida->addItem(unidade);
    // A unit missing from the list gives -1, and the combo is left without a choice.
    dblUni_Medida->setCurrentIndex(dblUni_Medida->findText(escolhida));
}

void TAbaCadastroProduto::btnDetalhesReservaClick()
{
    // An item without an identifier above 0 has nothing to look documents up by.
    if (m_cadastro.itens.empty() || m_cadastro.atual().idIdentificador <= 0)
        return;
    TformQtdReservada dialogo(m_conexao, m_cadastro.atual().idIdentificador, m_cadastro.atual().qtdAtual,
                              window());
    dialogo.exec();
}

// The reserved quantity is shown for any current item, but the button that lists the documents
// needs an identifier above 0, the same condition btnDetalhesReservaClick() tests.
void TAbaCadastroProduto::mostraReserva()
{
    const bool guardado = !m_cadastro.itens.empty() && m_cadastro.atual().idIdentificador > 0;
    lblQtdReserva->setText(m_cadastro.itens.empty() ? QString()
                                                    : TextoQuantidadeLocal(m_cadastro.atual().qtdReservada,
                                                                           m_parametros.casasDecimaisQtde));
    btnDetalhesReserva->setEnabled(guardado);
}

// Applies the layout of an item type to the controls without reading or changing m_cadastro's
// values. The other field groups need to know just whether it is a service.
void TAbaCadastroProduto::ajusta(const TLayoutTipoItem &layout)
{
    m_form->setRowVisible(m_linhaNcm, layout.camposProduto);
    // setCurrentIndex() does not emit activated, so this reset to "Nenhum" does not run the
    // controleEscolhido hook as a user's choice would.
    if (layout.gradeSerieNenhum)
        rgGradeSerie->setCurrentIndex(0);
    // A service has no serial/grid choice; a new goods product has it unless batches are controlled (a stored
    // one changes mode through the list rules).
    rgGradeSerie->setEnabled(!somenteConsulta() && !layout.servico &&
                             (!m_cadastro.novo() || layout.gradeSerieHabilitada));
    fiscais->ajusta(layout.servico);
    dados->ajusta(layout.servico);
    registro->ajusta(layout.servico);
}

// Reads the combo and not the record, so a type just chosen is known before le() stores it. -1
// means no choice, the same value le() writes.
int TAbaCadastroProduto::tipoItemEscolhido() const
{
    return dblEST_TIPO_ITEM_SIS->currentIndex() < 0 ? -1 : dblEST_TIPO_ITEM_SIS->currentData().toInt();
}

// The code comes from the item data: "N", "S" or "G", not the text on display. Like the item type
// above, it may be ahead of m_cadastro until the screen is read.
QString TAbaCadastroProduto::gradeSerieEscolhida() const
{
    return rgGradeSerie->currentData().toString();
}

} // namespace tavil::backoffice
