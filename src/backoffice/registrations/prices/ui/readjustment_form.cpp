/*
 * Shows stock rows in a grid and applies either a price readjustment or a promotional price to
 * them, then saves the result. The rows live in m_linhas; the grid is a text copy rebuilt by
 * MostraLinhas, and m_visiveis maps each grid row to its position in m_linhas. The calculating and
 * removing handlers follow one sequence: LeSelecao copies the grid selection into the rows, a
 * routine changes the rows, and MostraLinhas draws them again. Skipping the first step would lose
 * the user's latest selection, because redrawing clears it. Saving reads the open tab to decide
 * which of the two operations is written.
 */
#include "backoffice/registrations/prices/ui/readjustment_form.h"

#include "backoffice/registrations/prices/ui/price_change_report.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/convert_error.h"
#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/document_amounts.h"

namespace tavil::backoffice {

using platform::Currency;
using platform::MessageKind;

namespace {

// Button ids are the item positions, so checkedId() answers the index of the choice. A marcado of
// -1 checks nothing, and checkedId() then answers -1. The object name goes to the box, and the
// group is owned by the box, so both disappear together.
QButtonGroup *Grupo(QWidget *pai, QLayout *destino, const QString &titulo, const QStringList &itens,
                    int marcado, const char *nome)
{
    auto *caixa = new QGroupBox(titulo, pai);
    caixa->setObjectName(QString::fromLatin1(nome));
    auto *l = new QVBoxLayout(caixa);
    auto *g = new QButtonGroup(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto *b = new QRadioButton(itens[i], caixa);
        g->addButton(b, i);
        l->addWidget(b);
        b->setChecked(i == marcado);
    }
    destino->addWidget(caixa);
    return g;
}

QLineEdit *Edit(QWidget *pai, const char *nome, const QString &texto = QString())
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

// Empty or unreadable text gives zero instead of an error.
Currency Valor(const QLineEdit *e)
{
    return platform::StrToCurrDef(e->text().trimmed(), Currency());
}

// Negative, zero or positive as row `a` comes before, with or after row `b` in the grid column `coluna`.
int ComparaColuna(const TLinhaReajuste &a, const TLinhaReajuste &b, int coluna)
{
    // Built on < alone, so one helper serves integers, amounts and dates: 2 against 5 gives -1, 5
    // against 2 gives 1, equal values give 0.
    const auto ordem = [](const auto &x, const auto &y) { return x < y ? -1 : (y < x ? 1 : 0); };
    // the columns 3 to 9: quantity and prices
    static constexpr Currency TLinhaReajuste::*valores[] = {
        &TLinhaReajuste::QTD_ATUAL,     &TLinhaReajuste::PRC_DOLAR,   &TLinhaReajuste::PRC_VENDA,
        &TLinhaReajuste::PRC_CUSTO,     &TLinhaReajuste::PRC_ATACADO, &TLinhaReajuste::NOVO,
        &TLinhaReajuste::VLR_TEMPORARIO};
    // The table starts at column 3: column 3 takes entry 0 (QTD_ATUAL) and column 8 takes entry 5
    // (NOVO). Its order has to match the titles and cells in MostraLinhas, or a click would sort
    // by another column's values.
    if (coluna >= 3 && coluna <= 9)
        return ordem(a.*valores[coluna - 3], b.*valores[coluna - 3]);
    switch (coluna) {
    case 0:
        return ordem(a.ID_IDENTIFICADOR, b.ID_IDENTIFICADOR);
    case 1:
        // Texts are compared by the rules of the user's locale, so accented letters take their
        // usual place instead of following their character codes.
        return QString::localeAwareCompare(a.DESCRICAO, b.DESCRICAO);
    case 2:
        return QString::localeAwareCompare(a.UNI_MEDIDA, b.UNI_MEDIDA);
    case 10:
        return ordem(a.DT_INICIO, b.DT_INICIO);
    case 11:
        return ordem(a.DT_FIM, b.DT_FIM);
    // An unknown column makes all rows equal, and the stable sort then leaves their order alone.
    default:
        return 0;
    }
}

} // namespace

// Builds both tabs and links the choices that exclude each other. Without a connection of its own
// the form takes the main one.
TFormEstoque_Reajuste::TFormEstoque_Reajuste(QWidget *parent, platform::db::Connection *conexao)
    : TFPadraoFormGeral(parent, conexao), m_conexao(conexao ? conexao : shared::ConexaoPrincipal)
{
    setWindowTitle(QStringLiteral("Reajuste de Preços / Preço Promocional"));
    setObjectName(QStringLiteral("TFormEstoque_Reajuste"));
    // Prices are shown and rounded with the store's price decimals.
    if (m_conexao) {
        // Has to come before the next line, which uses the value it loads. The clamp keeps the
        // decimals between 0 and 4, so a setting of 6 would be used as 4; the result drives the
        // grid's mask, the save and the report.
        shared::LeCasasDecimais(*m_conexao);
        iCasasDecPreco = std::clamp(shared::CasasDecimaisPreco, 0, 4);
    }
    btngravar->setText(QStringLiteral("Gravar"));
    auto *raiz = new QVBoxLayout(Conteudo());
    DBGridAlteracao = new QTableWidget(Conteudo());
    DBGridAlteracao->setObjectName(QStringLiteral("DBGridAlteracao"));
    DBGridAlteracao->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each click adds or removes one row, so a selection of several rows needs no Ctrl key.
    // MostraLinhas relies on the same mode when it selects the marked rows one after another.
    DBGridAlteracao->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGridAlteracao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // a list to choose rows from: the arrows move in it, Tab goes on to the next control
    DBGridAlteracao->setTabKeyNavigation(false);
    DBGridAlteracao->verticalHeader()->hide();
    raiz->addWidget(DBGridAlteracao, 1);
    DBGridAlteracao->horizontalHeader()->setSectionsClickable(true);
    connect(DBGridAlteracao->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DBGridAlteracaoTitleClick(coluna); });

    PageControl = new QTabWidget(Conteudo());
    PageControl->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(PageControl);

    auto *reajuste = new QWidget(PageControl);
    auto *lr = new QHBoxLayout(reajuste);
    RadioGroupOrigem = Grupo(
        reajuste, lr, QStringLiteral("Preço de Venda com base no:"),
        {QStringLiteral("Preço de Venda"), QStringLiteral("Custo da Última Compra"), QStringLiteral("US$")},
        0, "RadioGroupOrigem");
    // Starts with nothing checked because the origin group starts on the sale price; one of the
    // two groups holds a choice at a time.
    RadioGroupAtacado = Grupo(reajuste, lr, QStringLiteral("Preço Atacado com base no:"),
                              {QStringLiteral("Preço Atacado"), QStringLiteral("Preço de Venda (Redução)")},
                              -1, "RadioGroupAtacado");
    RadioGroupAtacado->setExclusive(true);
    rdgrpFormaReajuste =
        Grupo(reajuste, lr, QStringLiteral("Forma de Reajuste"),
              {QStringLiteral("Percentual (%)"), QStringLiteral("Valor (R$)")}, 0, "rdgrpFormaReajuste");
    rgArredondamentos = Grupo(reajuste, lr, QStringLiteral("Arredondamentos"),
                              {QStringLiteral("Não arredondar"), QStringLiteral("1 casa decimal"),
                               QStringLiteral("centavos terminar com")},
                              0, "rgArredondamentos");
    auto *valores = new QFormLayout;
    KvNumEditReajuste = Edit(reajuste, "KvNumEditReajuste", QStringLiteral("0,0000"));
    edtCentavos = Edit(reajuste, "edtCentavos", QStringLiteral("00"));
    // The mask accepts digits only, at most two, for the cents a price should end with.
    edtCentavos->setInputMask(QStringLiteral("99"));
    lblReajuste = new QLabel(QStringLiteral("% de Reajuste"), reajuste);
    lblReajuste->setObjectName(QStringLiteral("lblReajuste"));
    valores->addRow(lblReajuste, KvNumEditReajuste);
    valores->addRow(QStringLiteral("Centavos:"), edtCentavos);
    auto *calcular = new QPushButton(QStringLiteral("Calcular reajuste"), reajuste);
    calcular->setObjectName(QStringLiteral("btnCalcular"));
    valores->addRow(calcular);
    lr->addLayout(valores);
    PageControl->addTab(reajuste, QStringLiteral("Reajuste"));

    auto *promocional = new QWidget(PageControl);
    auto *lp = new QHBoxLayout(promocional);
    RadioGroup1 =
        Grupo(promocional, lp, QStringLiteral("Preço Promocional com base no:"),
              {QStringLiteral("Preço de Venda"), QStringLiteral("Custo da Última Compra")}, 0, "RadioGroup1");
    rgArredondamentosPromo = Grupo(promocional, lp, QStringLiteral("Arredondamentos"),
                                   {QStringLiteral("Não arredondar"), QStringLiteral("1 casa decimal"),
                                    QStringLiteral("centavos terminar com")},
                                   0, "rgArredondamentosPromo");
    auto *promo = new QFormLayout;
    edtDesconto = Edit(promocional, "edtDesconto", QStringLiteral("0"));
    edtLucro = Edit(promocional, "edtLucro", QStringLiteral("0"));
    edtCentavosPromo = Edit(promocional, "edtCentavosPromo", QStringLiteral("00"));
    edtCentavosPromo->setInputMask(QStringLiteral("99"));
    dtpDataInicio = new QDateEdit(promocional);
    dtpDataInicio->setObjectName(QStringLiteral("dtpDataInicio"));
    dtpDataFim = new QDateEdit(promocional);
    dtpDataFim->setObjectName(QStringLiteral("dtpDataFim"));
    for (QDateEdit *d : {dtpDataInicio, dtpDataFim}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    promo->addRow(QStringLiteral("% de desconto:"), edtDesconto);
    promo->addRow(QStringLiteral("% Lucro Bruto"), edtLucro);
    promo->addRow(QStringLiteral("Data início"), dtpDataInicio);
    promo->addRow(QStringLiteral("até"), dtpDataFim);
    promo->addRow(QStringLiteral("Centavos:"), edtCentavosPromo);
    auto *aplicar = new QPushButton(QStringLiteral("Aplicar"), promocional);
    aplicar->setObjectName(QStringLiteral("btnAplicar"));
    promo->addRow(aplicar);
    lp->addLayout(promo);
    PageControl->addTab(promocional, QStringLiteral("Preço Promocional"));

    auto *botoes = new QHBoxLayout;
    auto *todos = new QPushButton(QStringLiteral("Selecionar todos"), Conteudo());
    todos->setObjectName(QStringLiteral("btnSelecionarTodos"));
    auto *remover = new QPushButton(QStringLiteral("Remover valores"), Conteudo());
    remover->setObjectName(QStringLiteral("btnRemoverValores"));
    pbGravacao = new QProgressBar(Conteudo());
    pbGravacao->setObjectName(QStringLiteral("pbGravacao"));
    pbGravacao->setValue(0);
    botoes->addWidget(todos);
    botoes->addWidget(remover);
    botoes->addWidget(pbGravacao, 1);
    raiz->addLayout(botoes);
    StatusBarBrowse = new QLabel(Conteudo());
    StatusBarBrowse->setObjectName(QStringLiteral("StatusBarBrowse"));
    raiz->addWidget(StatusBarBrowse);

    connect(calcular, &QPushButton::clicked, this, [this] { btnCalcularClick(); });
    connect(aplicar, &QPushButton::clicked, this, [this] { btnAplicarClick(); });
    connect(todos, &QPushButton::clicked, this, [this] { btnSelecionarTodosClick(); });
    connect(remover, &QPushButton::clicked, this, [this] { btnRemoverValoresClick(); });
    // Choosing a wholesale base clears the origin and the reverse.
    connect(RadioGroupAtacado, &QButtonGroup::idClicked, this, [this](int) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while the buttons are cleared and then restored. Afterwards checkedId() is -1,
        // which tells the calculation and the save that no origin was chosen.
        RadioGroupOrigem->setExclusive(false);
        for (auto *b : RadioGroupOrigem->buttons())
            b->setChecked(false);
        RadioGroupOrigem->setExclusive(true);
        // Back to percentage, with the amount option visible again in case an earlier origin had
        // hidden it.
        rdgrpFormaReajuste->button(0)->setChecked(true);
        rdgrpFormaReajuste->button(1)->setVisible(true);
    });
    connect(RadioGroupOrigem, &QButtonGroup::idClicked, this, [this](int id) {
        RadioGroupAtacado->setExclusive(false);
        for (auto *b : RadioGroupAtacado->buttons())
            b->setChecked(false);
        RadioGroupAtacado->setExclusive(true);
        // A fixed amount is offered just for the sale price (id 0). For cost or dollar the option
        // is hidden, and percentage is checked below so that a hidden choice cannot stay in force.
        rdgrpFormaReajuste->button(1)->setVisible(id == 0);
        if (id != 0)
            rdgrpFormaReajuste->button(0)->setChecked(true);
    });
    // A dollar rate, a percentage or an amount, of increase or of reduction.
    const auto rotulo = [this](int) {
        // The dollar origin is tested first and ignores the form of readjustment. Otherwise
        // wholesale option 1 turns an increase into a reduction: with the amount form chosen the
        // label reads "Redução em Reais", and without that wholesale option "Aumento em Reais".
        const bool reducao = RadioGroupAtacado->checkedId() == 1;
        if (RadioGroupOrigem->checkedId() == 2)
            lblReajuste->setText(QStringLiteral("Valor do US$"));
        else if (rdgrpFormaReajuste->checkedId() == 1)
            lblReajuste->setText(reducao ? QStringLiteral("Redução em Reais")
                                         : QStringLiteral("Aumento em Reais"));
        else
            lblReajuste->setText(reducao ? QStringLiteral("% de Redução") : QStringLiteral("% de Reajuste"));
    };
    // Connected after the handlers that clear the opposite group. Slots run in the order of
    // connection, so the label is computed from the choices as they stand after the clearing.
    for (QButtonGroup *g : {RadioGroupOrigem, RadioGroupAtacado, rdgrpFormaReajuste})
        connect(g, &QButtonGroup::idClicked, this, rotulo);
    // The visible columns depend on the tab, hence the redraw. Connecting after both tabs are
    // added keeps the first addTab, which itself changes the current page, from triggering one.
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { MostraLinhas(); });
    resize(900, 600);
}

// Replaces the rows as a whole; the redraw must follow at once because m_visiveis still holds
// positions in the old list.
void TFormEstoque_Reajuste::CarregaLinhas(std::vector<TLinhaReajuste> linhas)
{
    m_linhas = std::move(linhas);
    MostraLinhas();
}

void TFormEstoque_Reajuste::setIdentificadores(const QVariantList &ids)
{
    m_identificadores.clear();
    for (const QVariant &v : ids)
        m_identificadores.append(v.toInt());
    // The numbers are kept in m_identificadores as well, for identificadores() to answer later. An
    // entry that is not a number becomes 0.
    CarregaLinhas(CarregaLinhasReajustePorIdentificador(*m_conexao, m_identificadores));
}

// Each entry is expected to be a map with the keys read below. A missing key, or a value that
// cannot be converted, yields 0 or an empty text. The amounts are requested as Currency, so the
// sender has to store them as that type or one convertible to it.
void TFormEstoque_Reajuste::setItensCompra(const QVariantList &itens)
{
    m_itensCompra = itens;
    std::vector<TItemCompraReajuste> lidos;
    for (const QVariant &v : itens) {
        const QVariantMap m = v.toMap();
        TItemCompraReajuste i;
        i.ID_IDENTIFICADOR = m.value(QStringLiteral("ID_IDENTIFICADOR")).toInt();
        i.ID_ESTOQUE = m.value(QStringLiteral("ID_ESTOQUE")).toInt();
        i.DESCRICAO = m.value(QStringLiteral("DESCRICAO")).toString();
        i.UNI_MEDIDA = m.value(QStringLiteral("UNI_MEDIDA")).toString();
        i.QTD_ITEM = m.value(QStringLiteral("QTD_ITEM")).value<platform::Currency>();
        i.PRC_CUSTO = m.value(QStringLiteral("PRC_CUSTO")).value<platform::Currency>();
        lidos.push_back(i);
    }
    CarregaLinhas(CarregaLinhasReajusteCompra(*m_conexao, lidos));
}

QVariantList TFormEstoque_Reajuste::identificadores() const
{
    QVariantList r;
    for (int id : m_identificadores)
        r.append(id);
    return r;
}

// The label itself is the storage: filtrosRelatorio reads the text back from it.
void TFormEstoque_Reajuste::setFiltrosRelatorio(const QString &texto)
{
    StatusBarBrowse->setText(texto);
}

QString TFormEstoque_Reajuste::filtrosRelatorio() const
{
    return StatusBarBrowse->text();
}

void TFormEstoque_Reajuste::FormShow()
{
    TFPadraoFormGeral::FormShow();
    // The promotion is proposed from today to 15 days ahead; opened on the 1st, it runs to the
    // 16th.
    const QDate hoje = QDate::currentDate();
    dtpDataInicio->setDate(hoje);
    dtpDataFim->setDate(hoje.addDays(15));
    PageControl->setCurrentIndex(0);
    // Every row shown starts selected, so a calculation applies to the whole list unless the user
    // narrows it.
    btnSelecionarTodosClick();
    KvNumEditReajuste->setFocus();
}

// Rebuilds the grid from m_linhas. The selection is restored from the selecionada flags, so a
// handler that wants to keep what the user has just picked calls LeSelecao first.
void TFormEstoque_Reajuste::MostraLinhas()
{
    const bool promocional = PageControl->currentIndex() == 1;
    QStringList titulos{
        QStringLiteral("Ident."),         QStringLiteral("Descrição"),   QStringLiteral("Und."),
        QStringLiteral("Qtd."),           QStringLiteral("US$"),         QStringLiteral("R$ Venda"),
        QStringLiteral("Últ. Compra"),    QStringLiteral("R$ Atacado"),  QStringLiteral("R$ NOVO"),
        QStringLiteral("R$ Promocional"), QStringLiteral("Data Início"), QStringLiteral("Data Fim")};
    // A negative column means no title has been clicked yet, and no marker is added.
    if (m_colunaOrdem >= 0 && m_colunaOrdem < titulos.size())
        titulos[m_colunaOrdem].prepend(m_ordemDescendente ? QStringLiteral("«") : QStringLiteral("»"));
    // Only rows with status "A" are shown. With statuses A, I, A the map becomes {0, 2}, so grid
    // row 1 stands for m_linhas[2]. Anything that reorders or replaces m_linhas makes the map
    // stale until it is rebuilt here.
    m_visiveis.clear();
    for (size_t i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].STATUS == QStringLiteral("A"))
            m_visiveis.push_back(i);
    // Also drops the selection and the headers, which is why both are set again below.
    DBGridAlteracao->clear();
    DBGridAlteracao->setColumnCount(titulos.size());
    DBGridAlteracao->setHorizontalHeaderLabels(titulos);
    DBGridAlteracao->setRowCount(int(m_visiveis.size()));
    // Two decimals give "#,##0.00"; with none the separator is left out as well, giving "#,##0".
    const QString mascara = iCasasDecPreco > 0
                                ? QStringLiteral("#,##0.") + QString(iCasasDecPreco, QLatin1Char('0'))
                                : QStringLiteral("#,##0");
    auto preco = [&](Currency v) { return platform::FormatFloat(mascara, v); };
    for (int r = 0; r < int(m_visiveis.size()); ++r) {
        const TLinhaReajuste &l = m_linhas[m_visiveis[size_t(r)]];
        const QStringList celulas{QString::number(l.ID_IDENTIFICADOR),
                                  l.DESCRICAO,
                                  l.UNI_MEDIDA,
                                  platform::FormatFloat(QStringLiteral("#,##0.###"), l.QTD_ATUAL),
                                  preco(l.PRC_DOLAR),
                                  preco(l.PRC_VENDA),
                                  preco(l.PRC_CUSTO),
                                  preco(l.PRC_ATACADO),
                                  preco(l.NOVO),
                                  preco(l.VLR_TEMPORARIO),
                                  l.DT_INICIO.toString(QStringLiteral("dd/MM/yyyy")),
                                  l.DT_FIM.toString(QStringLiteral("dd/MM/yyyy"))};
        for (int c = 0; c < celulas.size(); ++c)
            DBGridAlteracao->setItem(r, c, new QTableWidgetItem(celulas[c]));
        if (l.selecionada)
            DBGridAlteracao->selectRow(r);
    }
    // The wholesale and new prices belong to the readjustment tab, the promotional price and its
    // dates to the other. Both cases are set explicitly because a hidden state survives the
    // rebuild.
    DBGridAlteracao->setColumnHidden(7, promocional);
    DBGridAlteracao->setColumnHidden(8, promocional);
    for (int c = 9; c <= 11; ++c)
        DBGridAlteracao->setColumnHidden(c, !promocional);
    DBGridAlteracao->resizeColumnsToContents();
}

void TFormEstoque_Reajuste::DBGridAlteracaoTitleClick(int coluna)
{
    if (coluna < 0 || coluna >= DBGridAlteracao->columnCount())
        return;
    // ascending on the first click, descending on a second click on the same column
    m_ordemDescendente = coluna == m_colunaOrdem && !m_ordemDescendente;
    // Stored after the direction is worked out, since that compares the click with the previous
    // column. Three clicks on one title give ascending, descending, ascending; a click on another
    // title starts ascending again.
    m_colunaOrdem = coluna;
    // The selection and the current row must be read before the sort, while m_visiveis still
    // matches the order of m_linhas.
    LeSelecao();
    const int atual = LinhaAtual();
    // Positions change in the sort, so the current row is remembered by its identifier and looked
    // up again after the redraw.
    const int idAtual = atual >= 0 ? m_linhas[size_t(atual)].ID_IDENTIFICADOR : 0;
    const bool desc = m_ordemDescendente;
    // Stability lets sorts build on each other: by description and then by unit leaves the rows of
    // one unit in order of description.
    std::stable_sort(m_linhas.begin(), m_linhas.end(),
                     [coluna, desc](const TLinhaReajuste &a, const TLinhaReajuste &b) {
                         const int c = ComparaColuna(a, b, coluna);
                         // Descending reverses the test instead of negating it. Equal rows answer
                         // false both ways, as the sort requires, and keep their earlier order.
                         return desc ? c > 0 : c < 0;
                     });
    MostraLinhas();
    for (int r = 0; r < int(m_visiveis.size()); ++r)
        if (m_linhas[m_visiveis[size_t(r)]].ID_IDENTIFICADOR == idAtual) {
            // Moves the current cell without touching the selection that MostraLinhas has just
            // restored. If no column is current, the first is used.
            DBGridAlteracao->setCurrentCell(
                r, DBGridAlteracao->currentColumn() < 0 ? 0 : DBGridAlteracao->currentColumn(),
                QItemSelectionModel::NoUpdate);
            break;
        }
}

// Clears the flag on all rows first, including those not shown, so that none stays marked from an
// earlier state. Needs an m_visiveis that matches the grid as drawn.
void TFormEstoque_Reajuste::LeSelecao()
{
    for (auto &l : m_linhas)
        l.selecionada = false;
    const auto linhas = DBGridAlteracao->selectionModel()->selectedRows();
    for (const QModelIndex &i : linhas)
        m_linhas[m_visiveis[size_t(i.row())]].selecionada = true;
}

// Answers a position in m_linhas, not a grid row, or -1 without a current row. With a map of {0,
// 2}, grid row 1 gives 2.
int TFormEstoque_Reajuste::LinhaAtual() const
{
    const int r = DBGridAlteracao->currentRow();
    return r >= 0 && size_t(r) < m_visiveis.size() ? int(m_visiveis[size_t(r)]) : -1;
}

void TFormEstoque_Reajuste::btnSelecionarTodosClick()
{
    // Marks the rows in the data and lets the redraw turn the flags into a grid selection; rows
    // not shown keep their flag as it was.
    for (size_t i : m_visiveis)
        m_linhas[i].selecionada = true;
    MostraLinhas();
}

void TFormEstoque_Reajuste::btnRemoverValoresClick()
{
    LeSelecao();
    RemoveValoresReajuste(m_linhas, LinhaAtual());
    MostraLinhas();
}

void TFormEstoque_Reajuste::btnCalcularClick()
{
    LeSelecao();
    TParametrosReajuste p;
    // An origin or wholesale id of -1 means that group has no choice, which is normal for one of
    // the two.
    p.origem = RadioGroupOrigem->checkedId();
    p.atacado = RadioGroupAtacado->checkedId();
    p.forma = rdgrpFormaReajuste->checkedId();
    p.valor = Valor(KvNumEditReajuste);
    p.arredondamento = rgArredondamentos->checkedId();
    p.centavos = edtCentavos->text();
    try {
        // The status text is set when the calculation answers true. A conversion error is shown as
        // a message instead of leaving the handler, and the redraw below runs in either case.
        if (CalculaReajuste(m_linhas, LinhaAtual(), p))
            PainelStatus(0)->setText(QStringLiteral("Reajuste aplicado aos itens selecionados"));
    } catch (const platform::EConvertError &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
    }
    MostraLinhas();
}

void TFormEstoque_Reajuste::btnAplicarClick()
{
    LeSelecao();
    TParametrosPromocional p;
    p.base = RadioGroup1->checkedId();
    p.desconto = Valor(edtDesconto);
    p.lucro = Valor(edtLucro);
    p.inicio = dtpDataInicio->date();
    p.fim = dtpDataFim->date();
    p.arredondamento = rgArredondamentosPromo->checkedId();
    p.centavos = edtCentavosPromo->text();
    try {
        // When the promotion is not applied, the focus goes to the field its base depends on: the
        // discount for the sale price (0), the profit for the cost (1).
        if (!AplicaPromocional(m_linhas, LinhaAtual(), p))
            (p.base == 0 ? edtDesconto : edtLucro)->setFocus();
    } catch (const platform::EConvertError &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
    }
    MostraLinhas();
}

void TFormEstoque_Reajuste::btngravarClick()
{
    TFPadraoFormGeral::btngravarClick();
    // Works on a copy, so the values of this save do not remain in the form's own context.
    TContextoGravacaoReajuste ctx = contexto;
    ctx.paginaReajuste = PageControl->currentIndex() == 0;
    // False when a wholesale base is chosen, because that clears the origin group.
    ctx.origemEscolhida = RadioGroupOrigem->checkedId() >= 0;
    ctx.casasDecPreco = iCasasDecPreco;
    ctx.bMensagem = bMensagem;
    pbGravacao->setRange(0, int(m_linhas.size()));
    ctx.progresso = [this](int feito, int) {
        pbGravacao->setValue(feito);
        // Repainting every 200 rows keeps the bar moving at little cost. User input is held back
        // meanwhile, so a second click on save cannot start another write inside this one.
        if (feito % 200 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // If the save does not go through, the form stays open with its rows as they are.
    if (!GravaReajuste(*m_conexao, m_linhas, ctx))
        return;
    // The tab is tested first, so the question about the report is not asked after a promotional
    // save.
    if (ctx.paginaReajuste &&
        shared::CaixaMensagem(QStringLiteral("Deseja visualizar o relatório de alteração de preços?"),
                              QStringLiteral("Atenção"),
                              platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
        // Without a single row to print, a message takes the report's place. Otherwise the report
        // runs modally, and the form that CreateWithCDS returns lives until exec() ends.
        if (LinhasRelatorioAlteracao(m_linhas).empty())
            shared::MostraMensagem(QStringLiteral("Não houve alterações de preço."),
                                   MessageKind::Information);
        else
            TformRelAlterPrecos::CreateWithCDS(this, m_linhas, iCasasDecPreco)->exec();
    }
    // Set before accept() closes the dialog, so the result is in place by the time the caller
    // regains control.
    Modal = platform::ui::mrOk;
    accept();
}

} // namespace tavil::backoffice
