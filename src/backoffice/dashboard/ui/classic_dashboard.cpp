/*
 * Shows finance, sales and stock areas plus a portal banner in one window and fills them as query
 * answers arrive. The constructor builds all the controls; the first show applies the screen's
 * layout, fixes the month's dates and starts the queries for the areas the user may see. Each
 * answer comes back to Synchro, which finds labels by object name and adds rows, bars and points.
 * Clicks on the figures go through abreRelatorio, which checks the permission before opening a
 * report. The opening check box is stored per employee, on a click and when the window loses
 * activation.
 */
#include "backoffice/dashboard/ui/classic_dashboard.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "platform/core/format.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::backoffice {

using platform::Currency;

namespace {

// Placeholder of the summary figures; it stays until Synchro writes the answer over it.
const QString kCarregando = QStringLiteral("Carregando...");
const QString kSemAcesso = QStringLiteral("Seu usuário não possui acesso a este módulo");
const QString kDescricaoExibe = QStringLiteral("Exibir módulo Dashboard na abertura do Tavil");

QString emReais(const Currency &v)
{
    return QStringLiteral("R$ ") + platform::FormatFloat(QStringLiteral(",#0.00"), v);
}

// Runs `acao` when the widget is clicked.
class Clique : public QObject
{
public:
    // The filter is a child of the widget it watches, so Qt frees it together with that widget and
    // nobody has to keep a pointer to it.
    Clique(QWidget *alvo, std::function<void()> acao) : QObject(alvo), m_acao(std::move(acao))
    {
        alvo->installEventFilter(this);
        alvo->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Acts on the release of the left button and consumes that event; every other event goes
        // on to the widget untouched.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_acao();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_acao;
};

void aoClicar(QWidget *alvo, std::function<void()> acao)
{
    new Clique(alvo, std::move(acao));
}

QLabel *titulo(const QString &texto, QWidget *pai, int tamanho = 12)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(tamanho);
    l->setFont(f);
    return l;
}

// Makes a white panel. The background must be filled explicitly, because a plain child widget does
// not paint its palette's window colour by itself.
QWidget *painel(QWidget *pai, const char *nome)
{
    auto *w = new QWidget(pai);
    w->setObjectName(QString::fromLatin1(nome));
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    w->setPalette(p);
    return w;
}

// The counterpart of an area the user may not see.
QWidget *semAcesso(QWidget *pai, const char *nome, const QString &tituloArea)
{
    // Takes the same grid cell as the real area, and Consultas shows one of the two, so the page
    // keeps its shape whatever the user may see.
    QWidget *w = painel(pai, nome);
    auto *l = new QVBoxLayout(w);
    l->addWidget(titulo(tituloArea, w));
    auto *texto = new QLabel(kSemAcesso, w);
    texto->setAlignment(Qt::AlignCenter);
    l->addWidget(texto, 1);
    return w;
}

QChartView *grafico(QWidget *pai, const char *nome, QChart *chart)
{
    auto *view = new QChartView(chart, pai);
    view->setObjectName(QString::fromLatin1(nome));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(140);
    return view;
}

} // namespace

// Draws a 56 by 36 badge in code: a small building at the left and, when a code is given, its text
// at the right. An empty code leaves the building alone.
QPixmap IconeBanco(const QString &codigo)
{
    QPixmap icone(56, 36);
    icone.fill(Qt::transparent);
    QPainter p(&icone);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3F, 0x51, 0xB5));
    p.drawRoundedRect(QRectF(0.5, 0.5, 55, 35), 5, 5);
    // a small building: roof and columns
    p.setBrush(Qt::white);
    const QPointF telhado[3] = {{4, 12}, {13, 5}, {22, 12}};
    p.drawPolygon(telhado, 3);
    // Columns start at x = 6, 11.5 and 17, each 3 wide, so they stay under the roof that spans 4
    // to 22.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(6 + i * 5.5, 13, 3, 11));
    p.drawRect(QRectF(4, 25, 18, 3));
    if (!codigo.isEmpty()) {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(Qt::white);
        // The text is centred in the space right of the building and cut to four characters, so
        // "12345" would show as "1234".
        p.drawText(QRectF(23, 0, 33, 36), Qt::AlignCenter, codigo.left(4));
    }
    return icone;
}

QPixmap LogoBanco(const QString &codigo)
{
    static const QStringList comLogo{QStringLiteral("001"), QStringLiteral("003"), QStringLiteral("041"),
                                     QStringLiteral("104"), QStringLiteral("237"), QStringLiteral("341"),
                                     QStringLiteral("399"), QStringLiteral("748"), QStringLiteral("756")};
    const QString banco = codigo.trimmed() == QLatin1String("033") ? QStringLiteral("003") : codigo.trimmed();
    // A code outside the list gets the badge without text rather than an unknown number; "999",
    // for example, becomes an empty code here.
    return IconeBanco(comLogo.contains(banco) ? banco : QString());
}

TFormDashboard::TFormDashboard(TContextoDashboard contexto, QWidget *parent)
    : QWidget(parent), m_ctx(std::move(contexto))
{
    // FormCreate: the threads connect from the main connection's parameters.
    setObjectName(QStringLiteral("FormDashboard"));
    setWindowTitle(QStringLiteral("Dashboard"));
    // Queries are started with this copy of the parameters and not with the main connection
    // itself. Without a connection the parameters keep their default values.
    if (m_ctx.conexao)
        ParametrosConexao = m_ctx.conexao->params();
    // Falls back to the local date, so FormShow can call dataServidor without testing it.
    if (!m_ctx.dataServidor)
        m_ctx.dataServidor = [] { return QDate::currentDate(); };
    criaControles();
}

TFormDashboard::~TFormDashboard() = default;

// Looks a label up by object name and answers null when there is none. The names set in
// criaControles are therefore keys: renaming one there without changing its users makes updates to
// it vanish silently.
QLabel *TFormDashboard::rotulo(const char *nome) const
{
    return findChild<QLabel *>(QString::fromLatin1(nome));
}

// Builds every control once, before any data or layout is known. Sizes, fonts and one column title
// set here are provisional, since aplicaLayout adjusts them on the first show.
void TFormDashboard::criaControles()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setSpacing(4);

    auto *requisitos = new QLabel(
        QStringLiteral("Problemas para visualizar o novo dashboard? Seu sistema operacional não atende os "
                       "requisitos mínimos, clique aqui e saiba mais."),
        this);
    requisitos->setObjectName(QStringLiteral("Label29"));
    aoClicar(requisitos, [this] { Label29Click(); });
    raiz->addWidget(requisitos);

    auto *grade = new QGridLayout;
    grade->setSpacing(6);
    // The grid must stay the second item of the outer layout, because aplicaLayout reaches it with
    // itemAt(1).
    raiz->addLayout(grade, 1);

    // FINANCEIRO
    m_financeiro = painel(this, "pnlFinanceiro");
    {
        auto *l = new QVBoxLayout(m_financeiro);
        l->addWidget(titulo(QStringLiteral("FINANCEIRO"), m_financeiro));
        auto *saldo = titulo(QStringLiteral("Saldo das contas"), m_financeiro, 10);
        saldo->setObjectName(QStringLiteral("Label4"));
        aoClicar(saldo, [this] { Label4Click(); });
        l->addWidget(saldo);
        lstContas = new QTableWidget(0, 2, m_financeiro);
        lstContas->setObjectName(QStringLiteral("lstContas"));
        lstContas->horizontalHeader()->hide();
        lstContas->verticalHeader()->hide();
        lstContas->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        lstContas->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        lstContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lstContas->setSelectionMode(QAbstractItemView::NoSelection);
        lstContas->setShowGrid(false);
        lstContas->setIconSize(QSize(56, 36));
        lstContas->verticalHeader()->setDefaultSectionSize(40);
        connect(lstContas, &QTableWidget::cellClicked, this, [this] { Label4Click(); });
        l->addWidget(lstContas);

        auto *resumos = new QHBoxLayout;
        // Each column pairs a name prefix with its two click methods; the inner table adds the
        // row's suffix and tells which of the two methods applies. Received rows open the same
        // report as receivable ones, and paid rows the same as payable ones.
        const struct
        {
            const char *tituloResumo, *prefixo;
            void (TFormDashboard::*receber)();
            void (TFormDashboard::*pagar)();
        } colunas[] = {{"Resumo do dia", "Dia", &TFormDashboard::Label6Click, &TFormDashboard::Label12Click},
                       {"Resumo do mês", "Mes", &TFormDashboard::Label8Click, &TFormDashboard::Label13Click}};
        for (const auto &c : colunas) {
            auto *caixa = new QWidget(m_financeiro);
            auto *g = new QGridLayout(caixa);
            g->addWidget(titulo(QString::fromUtf8(c.tituloResumo), caixa, 10), 0, 0, 1, 2);
            const struct
            {
                const char *texto, *sufixo;
                bool receber;
            } linhas[] = {{"A Receber", "Receber", true},
                          {"A Pagar", "Pagar", false},
                          {"Recebidas", "Recebidas", true},
                          {"Pagas", "Pagas", false}};
            // Row 0 holds the column's title, which spans both cells.
            int linha = 1;
            for (const auto &ln : linhas) {
                auto *texto = new QLabel(QString::fromLatin1(ln.texto), caixa);
                auto *v = new QLabel(kCarregando, caixa);
                // Prefix and suffix form the name Synchro looks for: "Dia" and "Receber" give
                // lblDiaReceber.
                v->setObjectName(
                    QStringLiteral("lbl%1%2").arg(QLatin1String(c.prefixo), QLatin1String(ln.sufixo)));
                v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Copied into a local so the lambdas hold the method pointer by value; the tables
                // it comes from are gone by the time somebody clicks.
                const auto acao = ln.receber ? c.receber : c.pagar;
                aoClicar(texto, [this, acao] { (this->*acao)(); });
                aoClicar(v, [this, acao] { (this->*acao)(); });
                g->addWidget(texto, linha, 0);
                g->addWidget(v, linha, 1);
                ++linha;
            }
            resumos->addWidget(caixa);
        }
        l->addLayout(resumos);

        auto *chart = new QChart;
        chart->setTitle(QStringLiteral("Receitas X Despesas"));
        SerieReceitasDespesas = new QBarSeries(chart);
        // The series goes into the chart before any axis is attached, and each axis is added to
        // the chart before attachAxis, because Qt only attaches axes and series that belong to the
        // same chart.
        chart->addSeries(SerieReceitasDespesas);
        auto *eixoX = new QBarCategoryAxis(chart);
        eixoX->append(QStringLiteral("Mês"));
        chart->addAxis(eixoX, Qt::AlignBottom);
        SerieReceitasDespesas->attachAxis(eixoX);
        m_eixoBarras = new QValueAxis(chart);
        m_eixoBarras->setTitleText(QStringLiteral("Valor (R$)"));
        m_eixoBarras->setLabelFormat(QStringLiteral("%.0f"));
        chart->addAxis(m_eixoBarras, Qt::AlignLeft);
        SerieReceitasDespesas->attachAxis(m_eixoBarras);
        m_graficoBarras = grafico(m_financeiro, "chartReceitasDespesas", chart);
        l->addWidget(m_graficoBarras, 1);
    }
    // Placed over the same three rows as the real finance panel; only one of them is visible at a
    // time.
    m_financeiroSemAcesso = semAcesso(this, "pnlFinanceiroSemAcesso", QStringLiteral("FINANCEIRO"));
    grade->addWidget(m_financeiro, 0, 0, 3, 1);
    grade->addWidget(m_financeiroSemAcesso, 0, 0, 3, 1);

    // VENDAS
    m_vendas = painel(this, "pnlVendas");
    {
        auto *l = new QVBoxLayout(m_vendas);
        l->addWidget(titulo(QStringLiteral("VENDAS"), m_vendas));
        auto *valores = new QHBoxLayout;
        const struct
        {
            const char *nome, *texto, *valorNome;
            void (TFormDashboard::*acao)();
        } paineis[] = {{"pnlVendasDia", "Hoje", "lblVendasDia", &TFormDashboard::pnlVendasDiaClick},
                       {"pnlVendasMes", "Mês", "lblVendasMes", &TFormDashboard::pnlVendasMesClick}};
        // Equal stretches before and after the two fixed-width panels keep them centred.
        valores->addStretch(1);
        for (const auto &pn : paineis) {
            QWidget *w = painel(m_vendas, pn.nome);
            w->setFixedWidth(190);
            auto *v = new QVBoxLayout(w);
            v->addWidget(new QLabel(QString::fromUtf8(pn.texto), w), 0, Qt::AlignHCenter);
            // Shows a zero, not the loading text, until the sales answer replaces it.
            auto *numero = titulo(QStringLiteral("0,00"), w, 14);
            numero->setObjectName(QString::fromLatin1(pn.valorNome));
            v->addWidget(numero, 0, Qt::AlignHCenter);
            const auto acao = pn.acao;
            // The filter sits on the panel, yet a click on the labels inside it counts too: a
            // plain QLabel ignores mouse events and Qt passes them on to the parent.
            aoClicar(w, [this, acao] { (this->*acao)(); });
            valores->addWidget(w);
        }
        valores->addStretch(1);
        l->addLayout(valores);
        auto *chart = new QChart;
        chart->legend()->hide();
        SerieVendas = new QLineSeries(chart);
        SerieVendas->setName(QStringLiteral("Vendas"));
        SerieVendas->setPointsVisible(true);
        chart->addSeries(SerieVendas);
        m_eixoDias = new QValueAxis(chart);
        m_eixoDias->setTitleText(QStringLiteral("Dia"));
        m_eixoDias->setLabelFormat(QStringLiteral("%d"));
        chart->addAxis(m_eixoDias, Qt::AlignBottom);
        SerieVendas->attachAxis(m_eixoDias);
        m_eixoVendas = new QValueAxis(chart);
        m_eixoVendas->setTitleText(QStringLiteral("Valor (R$)"));
        m_eixoVendas->setLabelFormat(QStringLiteral("%.0f"));
        chart->addAxis(m_eixoVendas, Qt::AlignLeft);
        SerieVendas->attachAxis(m_eixoVendas);
        m_graficoVendas = grafico(m_vendas, "chartVendas", chart);
        l->addWidget(m_graficoVendas, 1);
    }
    m_vendasSemAcesso = semAcesso(this, "pnlVendasSemAcesso", QStringLiteral("VENDAS"));
    grade->addWidget(m_vendas, 0, 1);
    grade->addWidget(m_vendasSemAcesso, 0, 1);

    // ESTOQUE
    m_estoque = painel(this, "pnlEstoque");
    {
        auto *l = new QVBoxLayout(m_estoque);
        l->addWidget(titulo(QStringLiteral("ESTOQUE"), m_estoque));
        auto *itens = titulo(QStringLiteral("Itens com quantidade mínima"), m_estoque, 10);
        itens->setObjectName(QStringLiteral("Label17"));
        aoClicar(itens, [this] { Label17Click(); });
        l->addWidget(itens);
        gridEstoque = new QTableWidget(0, 4, m_estoque);
        gridEstoque->setObjectName(QStringLiteral("gridEstoque"));
        gridEstoque->setHorizontalHeaderLabels({QStringLiteral("Identif."), QStringLiteral("   Descrição"),
                                                QStringLiteral("Qtd. Atual    "), Layout.cabecalhoQtdMinima});
        gridEstoque->verticalHeader()->hide();
        gridEstoque->setEditTriggers(QAbstractItemView::NoEditTriggers);
        gridEstoque->setSelectionBehavior(QAbstractItemView::SelectRows);
        gridEstoque->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // Has to follow the call without an index, which sets all the columns and would undo the
        // stretch of the description.
        gridEstoque->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        connect(gridEstoque, &QTableWidget::cellClicked, this, [this] { Label17Click(); });
        // A click on a column title opens the same report as a click on a row, so the header is
        // not used for sorting.
        connect(gridEstoque->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this] { Label17Click(); });
        l->addWidget(gridEstoque, 1);
        m_estoqueVazio =
            new QLabel(QStringLiteral("Você não possui itens em estoque que atingiram a quantidade mínima"),
                       gridEstoque);
        m_estoqueVazio->setObjectName(QStringLiteral("lblEstoqueVazio"));
        m_estoqueVazio->move(4, 28);
        m_estoqueVazio->adjustSize();
        m_estoqueVazio->hide();
    }
    m_estoqueSemAcesso = semAcesso(this, "pnlEstoqueSemAcesso", QStringLiteral("ESTOQUE"));
    grade->addWidget(m_estoque, 1, 1);
    grade->addWidget(m_estoqueSemAcesso, 1, 1);

    // The portal banner
    m_banner = painel(this, "pnlBanner");
    {
        // Replaces the white set by painel with red. The white text colour is set on the banner
        // only and reaches its labels because child widgets inherit the palette.
        QPalette p = m_banner->palette();
        p.setColor(QPalette::Window, QColor(0xE4, 0x23, 0x13));
        p.setColor(QPalette::WindowText, Qt::white);
        m_banner->setPalette(p);
        auto *l = new QGridLayout(m_banner);
        const struct
        {
            const char *nome, *texto;
            int linha, coluna;
        } textos[] = {{"lblMeu", "Meu", 0, 0},
                      {"lblTavil", "Tavil", 0, 1},
                      {"lblRegistrado", "®", 0, 2},
                      {"Label28", "Acesse suas informações online!", 1, 0},
                      {"lblCliqueAqui", "Clique Aqui!", 1, 3}};
        for (const auto &t : textos) {
            auto *rot = new QLabel(QString::fromUtf8(t.texto), m_banner);
            rot->setObjectName(QString::fromLatin1(t.nome));
            // Every piece of the banner opens the portal, so the user need not hit the words that
            // invite the click.
            aoClicar(rot, [this] { Label28Click(); });
            // The sentence in the second row spans columns 0 to 2, under the three pieces of the
            // name, which leaves column 3 for the call to click.
            l->addWidget(rot, t.linha, t.coluna, 1, t.linha == 1 && t.coluna == 0 ? 3 : 1);
        }
        l->setColumnStretch(3, 1);
    }
    grade->addWidget(m_banner, 2, 1);
    grade->setColumnStretch(0, 1);
    grade->setColumnStretch(1, 1);
    // The rows share the height 5:4:1 for sales, stock and banner; aplicaLayout may later raise
    // the banner's share.
    grade->setRowStretch(0, 5);
    grade->setRowStretch(1, 4);
    grade->setRowStretch(2, 1);

    chbxExibir = new QCheckBox(QStringLiteral("Mostrar Dashboard na abertura"), this);
    chbxExibir->setObjectName(QStringLiteral("chbxExibir"));
    // Uses clicked and not toggled, so the setChecked call in FormShow does not write the value
    // just read back to the database.
    connect(chbxExibir, &QCheckBox::clicked, this, [this] { chbxExibirClick(); });
    raiz->addWidget(chbxExibir);

    // The real areas are visible at first; Consultas swaps in the counterparts when the user lacks
    // access.
    m_financeiroSemAcesso->hide();
    m_vendasSemAcesso->hide();
    m_estoqueSemAcesso->hide();
}

// Window systems send a show event each time the window reappears. The flag limits loading to the
// first one, since Synchro appends to the tables and a reload would repeat their rows.
void TFormDashboard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// Adapts the controls to the screen size. It must run after criaControles, whose header items,
// labels and layouts it changes in place. Zero in several layout values means "leave this as it
// was built".
void TFormDashboard::aplicaLayout()
{
    // Without a size callback a screen of 1024 by 768 is assumed.
    Layout = LayoutDashboardClassico(m_ctx.tamanhoTela ? m_ctx.tamanhoTela() : QSize(1024, 768));
    layout()->setContentsMargins(Layout.margens);
    gridEstoque->horizontalHeaderItem(3)->setText(Layout.cabecalhoQtdMinima);
    if (Layout.larguraDescricao > 0) {
        // A stretched section ignores setColumnWidth, so the description column changes mode
        // before it gets its width; the last column then takes up the remaining space.
        gridEstoque->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
        gridEstoque->horizontalHeader()->setStretchLastSection(true);
        gridEstoque->setColumnWidth(1, Layout.larguraDescricao);
    }
    if (Layout.reducaoQtdAtual > 0) {
        QHeaderView *cabecalho = gridEstoque->horizontalHeader();
        // The width is the header's hint plus 50, less the reduction, and never under 40: a hint
        // of 90 and a reduction of 30 give 110.
        const int largura = cabecalho->sectionSizeHint(2) + 50;
        cabecalho->setSectionResizeMode(2, QHeaderView::Interactive);
        gridEstoque->setColumnWidth(2, qMax(40, largura - Layout.reducaoQtdAtual));
    }
    // A layout without a row height of its own keeps the 40 pixels from criaControles.
    const int alturaConta = Layout.alturaLinhaContas > 0 ? Layout.alturaLinhaContas : 40;
    lstContas->verticalHeader()->setDefaultSectionSize(alturaConta);
    // Fixes the list at a whole number of rows plus 4 pixels: three rows of 40 give 124. Further
    // accounts are reached by scrolling.
    lstContas->setFixedHeight(alturaConta * Layout.linhasContas + 4);
    if (Layout.linhasEstoque > 0)
        gridEstoque->setMaximumHeight(
            gridEstoque->horizontalHeader()->sizeHint().height() +
            gridEstoque->verticalHeader()->defaultSectionSize() * Layout.linhasEstoque + 4);
    const auto fonte = [this](const char *nome, int tamanho, bool negrito) {
        if (QLabel *l = rotulo(nome)) {
            QFont f = l->font();
            f.setPointSize(tamanho);
            f.setBold(negrito);
            l->setFont(f);
        }
    };
    fonte("lblMeu", Layout.fonteTavil, false);
    fonte("lblTavil", Layout.fonteTavil, true);
    fonte("lblRegistrado", Layout.fonteRegistrado, false);
    fonte("Label28", Layout.fonteTextos, false);
    fonte("lblCliqueAqui", Layout.fonteTextos, true);
    // Integer division turns a value of 12 into a stretch of 2; anything below 5 would give 0, so
    // 1 is the minimum and the banner row keeps a share.
    if (auto *grade = qobject_cast<QGridLayout *>(layout()->itemAt(1)->layout()))
        grade->setRowStretch(2, qMax(1, Layout.bannerLinhaSuperior / 5));
}

// Prepares everything the queries need and starts them last: inicia copies the dates, so they have
// to be set before Consultas.
void TFormDashboard::FormShow()
{
    aplicaLayout();
    dDataDoServidor = m_ctx.dataServidor();
    // The period is the whole month of the server's date, future days included: 10 February 2024
    // gives 1 to 29 February.
    dDataInicio = QDate(dDataDoServidor.year(), dDataDoServidor.month(), 1);
    dDataFim = dDataInicio.addMonths(1).addDays(-1);
    // Only "S" ticks the box; any other value clears it. The parameter is read for the logged-in
    // employee.
    if (m_ctx.conexao)
        chbxExibir->setChecked(shared::LeParametro(*m_ctx.conexao, QStringLiteral("EXIBE_DASHBOARD"),
                                                   m_ctx.iFuncionarioLogado) == QLatin1String("S"));
    m_graficoBarras->chart()->setTitle(QString());
    m_graficoVendas->chart()->setTitle(QString());
    Consultas();
}

// Starts one query and returns at once; the answer comes later through the callback. Synchro
// changes widgets, which Qt allows only in the GUI thread, so the callback has to be delivered
// there.
void TFormDashboard::inicia(TTipoConsultaDashboard tipo)
{
    TConsultaDashboard consulta;
    consulta.tipo = tipo;
    // Account balances and minimum stock are asked without a server date; the member keeps its
    // default for these two.
    if (tipo != TTipoConsultaDashboard::Contas && tipo != TTipoConsultaDashboard::Estoque)
        consulta.dDataServidor = dDataDoServidor;
    consulta.dDtInicio = dDataInicio;
    consulta.dDtFim = dDataFim;
    ThreadDashboard::Inicia(ParametrosConexao, consulta, this,
                            [this](const TResultadoConsultaDashboard &r) { Synchro(r); });
}

void TFormDashboard::Consultas()
{
    // Without a callback every menu item counts as enabled, so all areas are shown and queried.
    const auto habilitado = [this](const char *item) {
        return !m_ctx.itemHabilitado || m_ctx.itemHabilitado(QString::fromLatin1(item));
    };
    // The finance area mixes payables, receivables and banks, so it needs all three rights;
    // lacking one hides the whole area and starts none of its five queries.
    if (habilitado("ContasaPagar1") && habilitado("ContasaReceber1") && habilitado("Bancos1")) {
        m_financeiroSemAcesso->hide();
        m_financeiro->show();
        // Received and paid each add a bar when they arrive, so bars of an earlier run are removed
        // first.
        SerieReceitasDespesas->clear();
        for (auto tipo :
             {TTipoConsultaDashboard::Recebidas, TTipoConsultaDashboard::Pagas,
              TTipoConsultaDashboard::Contas, TTipoConsultaDashboard::Receber, TTipoConsultaDashboard::Pagar})
            inicia(tipo);
    } else {
        m_financeiro->hide();
        m_financeiroSemAcesso->show();
    }
    if (habilitado("NFdeVenda1")) {
        m_vendasSemAcesso->hide();
        m_vendas->show();
        inicia(TTipoConsultaDashboard::Vendas);
    } else {
        m_vendas->hide();
        m_vendasSemAcesso->show();
    }
    if (habilitado("Estoque1")) {
        m_estoqueSemAcesso->hide();
        m_estoque->show();
        inicia(TTipoConsultaDashboard::Estoque);
    } else {
        m_estoque->hide();
        m_estoqueSemAcesso->show();
    }
}

void TFormDashboard::valor(const char *nome, const Currency &v)
{
    if (QLabel *l = rotulo(nome))
        l->setText(emReais(v));
}

// Puts one query's answer on the screen. Answers may come in any order, so each case touches only
// its own controls and the two bars rescale their common axis each time.
void TFormDashboard::Synchro(const TResultadoConsultaDashboard &r)
{
    const auto barra = [this](const QString &nome, const QColor &cor, const Currency &v) {
        auto *conjunto = new QBarSet(nome);
        conjunto->setColor(cor);
        conjunto->append(v.toDouble());
        SerieReceitasDespesas->append(conjunto);
        // The maximum is taken over all the bars present, not just the new one. With 1000 already
        // shown and 400 arriving, the axis still ends at 1100.
        double maior = 0;
        for (QBarSet *s : SerieReceitasDespesas->barSets())
            for (int i = 0; i < s->count(); ++i)
                maior = qMax(maior, s->at(i));
        // The 10% headroom keeps the tallest bar off the top edge; with nothing above zero the
        // axis runs from 0 to 1, so its range is never empty.
        m_eixoBarras->setRange(0, maior > 0 ? maior * 1.1 : 1);
    };
    switch (r.tipo) {
    case TTipoConsultaDashboard::Receber:
        valor("lblDiaReceber", r.dia);
        valor("lblMesReceber", r.mes);
        break;
    case TTipoConsultaDashboard::Pagar:
        valor("lblDiaPagar", r.dia);
        valor("lblMesPagar", r.mes);
        break;
    case TTipoConsultaDashboard::Recebidas:
        valor("lblDiaRecebidas", r.dia);
        valor("lblMesRecebidas", r.mes);
        barra(QStringLiteral("Recebidas"), QColor(3, 171, 243), r.mes);
        break;
    case TTipoConsultaDashboard::Pagas:
        valor("lblDiaPagas", r.dia);
        valor("lblMesPagas", r.mes);
        barra(QStringLiteral("Pagas"), QColor(255, 152, 0), r.mes);
        break;
    case TTipoConsultaDashboard::Vendas: {
        valor("lblVendasDia", r.dia);
        valor("lblVendasMes", r.mes);
        cdsGraficoVendas += r.cdsGraficoVendas;
        // Both limits start at zero, so the axis always includes the zero line.
        double maior = 0, menor = 0;
        for (const TPontoVendasDashboard &p : r.cdsGraficoVendas) {
            // The day of the month is the x value, which works because the period lies within a
            // single month.
            SerieVendas->append(p.DataV.day(), p.Valor.toDouble());
            maior = qMax(maior, p.Valor.toDouble());
            menor = qMin(menor, p.Valor.toDouble()); // returns make a day negative
        }
        // In a month of 31 days, eleven ticks from 1 to 31 fall three days apart: 1, 4, 7 and so
        // on.
        m_eixoDias->setRange(1, dDataInicio.isValid() ? dDataInicio.daysInMonth() : 31);
        m_eixoDias->setTickCount(11);
        // Widens both ends by 10%: a best day of 500 and a worst of -50 give -55 to 550.
        m_eixoVendas->setRange(menor < 0 ? menor * 1.1 : 0, maior > 0 ? maior * 1.1 : 1);
        break;
    }
    case TTipoConsultaDashboard::Estoque:
        if (!r.estoqueVazio()) {
            cdsEstoque += r.cdsEstoque;
            for (const TItemEstoqueDashboard &item : r.cdsEstoque) {
                const int linha = gridEstoque->rowCount();
                gridEstoque->insertRow(linha);
                const QStringList celulas{QString::number(item.ID_IDENTIFICADOR), item.PROD_SERV,
                                          platform::FormatFloat(m_ctx.formatoQtde, item.QTD_ATUAL),
                                          platform::FormatFloat(m_ctx.formatoQtde, item.QTD_MINIM)};
                for (int c = 0; c < celulas.size(); ++c) {
                    auto *celula = new QTableWidgetItem(celulas[c]);
                    // Columns 2 and 3 hold the quantities and are aligned to the right; the item
                    // itself belongs to the table once setItem takes it.
                    if (c >= 2)
                        celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                    gridEstoque->setItem(linha, c, celula);
                }
            }
            // Makes the first row current. This is not a click, so cellClicked is not emitted and
            // no report opens.
            gridEstoque->setCurrentCell(0, 0);
        } else {
            m_estoqueVazio->show();
            // Brings the message above the grid's own child widgets, which could otherwise cover
            // it.
            m_estoqueVazio->raise();
        }
        break;
    case TTipoConsultaDashboard::Contas:
        if (!r.contasVazio()) {
            cdsContasLogo += r.cdsContas;
            for (const TContaDashboard &conta : r.cdsContas) {
                const int linha = lstContas->rowCount();
                lstContas->insertRow(linha);
                // The account's name shares the first cell with its bank badge; the second cell
                // holds the balance.
                lstContas->setItem(linha, 0,
                                   new QTableWidgetItem(QIcon(LogoBanco(conta.COD_BANCO)), conta.DESCRICAO));
                auto *saldo = new QTableWidgetItem(emReais(conta.SALDO));
                saldo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                lstContas->setItem(linha, 1, saldo);
            }
        } else {
            // An empty answer becomes a row with the plain badge and a message, so the list does
            // not look as if it were still loading.
            lstContas->insertRow(0);
            lstContas->setItem(
                0, 0,
                new QTableWidgetItem(QIcon(IconeBanco(QString())),
                                     QStringLiteral("Você não possui contas bancárias cadastradas")));
            lstContas->setItem(0, 1, new QTableWidgetItem(QString()));
        }
        break;
    }
    // Counted and announced after the controls are filled, so whoever listens to entregue finds
    // the answer already on the screen.
    ++Entregas;
    Q_EMIT entregue(int(r.tipo));
}

// Common path of all the report clicks: the click is mapped to a request, and the request is
// opened only if the user's permissions allow it. A refused click does nothing and shows no
// message.
void TFormDashboard::abreRelatorio(TCliqueDashboard clique)
{
    const TPedidoRelatorio pedido = RelatorioDoClique(clique);
    if (PermiteRelatorio(pedido, m_ctx.permissoesRelatorio))
        AbreRelatorioDashboard(pedido, this);
}

void TFormDashboard::Label4Click()
{
    abreRelatorio(TCliqueDashboard::SaldoContas);
}
void TFormDashboard::Label6Click()
{
    abreRelatorio(TCliqueDashboard::ResumoDiaReceber);
}
void TFormDashboard::Label8Click()
{
    abreRelatorio(TCliqueDashboard::ResumoMesReceber);
}
void TFormDashboard::Label12Click()
{
    abreRelatorio(TCliqueDashboard::ResumoDiaPagar);
}
void TFormDashboard::Label13Click()
{
    abreRelatorio(TCliqueDashboard::ResumoMesPagar);
}
void TFormDashboard::Label17Click()
{
    abreRelatorio(TCliqueDashboard::EstoqueMinimo);
}
void TFormDashboard::pnlVendasDiaClick()
{
    abreRelatorio(TCliqueDashboard::VendasHoje);
}
void TFormDashboard::pnlVendasMesClick()
{
    abreRelatorio(TCliqueDashboard::VendasMes);
}

void TFormDashboard::Label28Click()
{
    // With no browser callback in the context the click has no effect; the same holds for
    // Label29Click.
    if (m_ctx.abreNavegador)
        m_ctx.abreNavegador(m_ctx.enderecoPortal);
}

void TFormDashboard::Label29Click()
{
    if (m_ctx.abreNavegador)
        m_ctx.abreNavegador(m_ctx.enderecoRequisitos);
}

void TFormDashboard::chbxExibirClick()
{
    // Stored at once as well, so a dashboard closed without losing the focus keeps the choice.
    FormDeactivate();
}

// Stores the check box as "S" or "N" for the logged-in employee, the form FormShow reads back.
// Without a connection nothing is stored.
void TFormDashboard::FormDeactivate()
{
    if (!m_ctx.conexao)
        return;
    shared::GravaParametro(*m_ctx.conexao, QStringLiteral("EXIBE_DASHBOARD"),
                           chbxExibir->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
                           kDescricaoExibe, m_ctx.iFuncionarioLogado);
}

void TFormDashboard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses activation;
    // isActiveWindow leaves only the loss. Before the first show the box has not been read yet, so
    // m_mostrado keeps its initial state from overwriting the stored choice.
    if (event->type() == QEvent::ActivationChange && m_mostrado && !isActiveWindow())
        FormDeactivate();
}

} // namespace tavil::backoffice
