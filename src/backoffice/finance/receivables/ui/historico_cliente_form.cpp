/*
 * Looks up a customer, lists that customer's receivables with totals, and prints the service
 * orders of a period as a grouped report. In the dialog the typed text leads through
 * LocalizaCliente to m_cliente, and bttGerarClick turns m_cliente into the summary, the grid and
 * the totals. That method reuses m_cliente only while the text in EditCliente still matches it, so
 * both are set before it is called. FormShow reads dtservidor first, because that date decides
 * what is overdue. btnOrdensServicoClick hands the customer's id to the report class, which fills
 * the layout drawn by its constructor.
 */
#include "backoffice/finance/receivables/ui/historico_cliente_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/core/format.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/dataset_error.h"
#include "platform/db/query.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/registrations/registration_lookups.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {

// Returns the pointer it was given with its concrete type, so a widget can be created, named and
// stored in one expression.
template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QString moeda(platform::Currency v)
{
    return platform::FormatFloat(QStringLiteral("R$ ###,##0.00"), v);
}

// Splits each character into base letter and combining marks, drops the marks and uppercases the
// rest, so texts compare without accents or case: "João" and "JOAO" both give "JOAO".
QString semAcento(const QString &s)
{
    QString r;
    for (QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.toUpper();
}

} // namespace

// A null conexao falls back to shared::ConexaoPrincipal, which is dereferenced here and so must
// already be set. m_conexao is a reference, so the connection has to outlive the dialog. Only
// widgets and signals are set up; the customer is looked up at the first show.
TFormHistoricoCliente::TFormHistoricoCliente(QWidget *AOwner, bool AEnabledSearch, const QString &AID_Cliente,
                                             platform::db::Connection *conexao)
    : QDialog(AOwner), FID_Cliente(AID_Cliente), FEnabledSearch(AEnabledSearch),
      m_conexao(conexao ? *conexao : *shared::ConexaoPrincipal)
{
    setObjectName(QStringLiteral("FormHistoricoCliente"));
    setWindowTitle(QStringLiteral("Histórico do Cliente"));
    resize(1000, 640);
    auto *v = new QVBoxLayout(this);
    pnlCliente = nomeado(new QWidget(this), "pnlCliente");
    auto *pc = new QVBoxLayout(pnlCliente);
    pc->setContentsMargins(0, 0, 0, 0);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Cliente"), pnlCliente));
    EditCliente = nomeado(new QLineEdit(pnlCliente), "EditCliente");
    EditCliente->installEventFilter(this);
    linha->addWidget(EditCliente, 1);
    btnBuscaCliente = nomeado(new QPushButton(QStringLiteral("..."), pnlCliente), "btnBuscaCliente");
    btnBuscaCliente->setFixedWidth(30);
    linha->addWidget(btnBuscaCliente);
    bttGerar = nomeado(new QPushButton(QStringLiteral("Gerar"), pnlCliente), "bttGerar");
    linha->addWidget(bttGerar);
    pc->addLayout(linha);
    grdClientes = nomeado(new QTableWidget(0, 3, pnlCliente), "grdClientes");
    grdClientes->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF/CNPJ")});
    grdClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdClientes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdClientes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdClientes->verticalHeader()->hide();
    grdClientes->setFixedHeight(145);
    grdClientes->installEventFilter(this);
    // Hidden until localiza has something to list; fechaLista hides it again.
    grdClientes->hide();
    pc->addWidget(grdClientes);
    v->addWidget(pnlCliente);

    popModoBusca = new QMenu(this);
    popModoBusca->setObjectName(QStringLiteral("popModoBusca"));
    const struct
    {
        const char *texto;
        historico::TModoBuscaNome modo;
    } modos[] = {{"Campo Inteiro", historico::TModoBuscaNome::CampoInteiro},
                 {"Começando Com", historico::TModoBuscaNome::ComecandoCom},
                 {"Contendo", historico::TModoBuscaNome::Contendo}};
    // An action group is exclusive by default, so checking one mode unchecks the others. modoBusca
    // already has its in-class initial value here, so the matching entry starts checked.
    auto *grupo = new QActionGroup(popModoBusca);
    for (const auto &m : modos) {
        QAction *a = popModoBusca->addAction(QString::fromUtf8(m.texto));
        a->setCheckable(true);
        a->setChecked(m.modo == modoBusca);
        grupo->addAction(a);
        // Only stores the mode; it applies from the next search on, and matches already listed
        // stay as they are.
        connect(a, &QAction::triggered, this, [this, modo = m.modo] { modoBusca = modo; });
    }

    memResumo = nomeado(new QPlainTextEdit(this), "memResumo");
    memResumo->setReadOnly(true);
    memResumo->setFixedHeight(150);
    v->addWidget(memResumo);
    grdReceber = nomeado(new QTableWidget(0, 8, this), "grdReceber");
    grdReceber->setHorizontalHeaderLabels({QStringLiteral("Documento"), QStringLiteral("Histórico"),
                                           QStringLiteral("Portador"), QStringLiteral("Emissão"),
                                           QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                                           QStringLiteral("Valor Recebido"), QStringLiteral("Recebimento")});
    grdReceber->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdReceber->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdReceber->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdReceber->verticalHeader()->hide();
    v->addWidget(grdReceber, 1);
    auto *totais = new QHBoxLayout;
    auto total = [this, totais](const char *nome, const QString &rotulo) {
        totais->addWidget(new QLabel(rotulo, this));
        auto *l = nomeado(new QLabel(moeda({}), this), nome);
        totais->addWidget(l);
        totais->addSpacing(20);
        return l;
    };
    lblRecebidas = total("lblRecebidas", QStringLiteral("Recebidas"));
    lblAtrasadas = total("lblAtrasadas", QStringLiteral("Atrasadas"));
    lblAReceber = total("lblAReceber", QStringLiteral("A Receber"));
    totais->addStretch();
    btnOrdensServico =
        nomeado(new QPushButton(QStringLiteral("Ordens de Serviço"), this), "btnOrdensServico");
    btnOK = nomeado(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    totais->addWidget(btnOrdensServico);
    totais->addWidget(btnOK);
    v->addLayout(totais);

    // Opens the menu of search modes at the mouse pointer; it does not start a search.
    connect(btnBuscaCliente, &QPushButton::clicked, this, [this] { popModoBusca->popup(QCursor::pos()); });
    connect(bttGerar, &QPushButton::clicked, this, [this] { bttGerarClick(); });
    connect(btnOrdensServico, &QPushButton::clicked, this, [this] { btnOrdensServicoClick(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // textEdited fires for typing but not for setText, so old results go away when the user
    // changes the text, while the code that writes a found name into the field keeps them.
    connect(EditCliente, &QLineEdit::textEdited, this, [this] {
        if (!EditCliente->text().isEmpty())
            limpa();
    });
    connect(grdClientes, &QTableWidget::cellClicked, this, [this] { escolheLinha(); });
    // Does the same as Enter in the list: take the row, hide the list, load the history, move on
    // to OK.
    connect(grdClientes, &QTableWidget::cellDoubleClicked, this, [this] {
        escolheLinha();
        fechaLista();
        btnOK->setFocus();
    });
}

void TFormHistoricoCliente::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown again; the flag limits the initial
    // lookup to the first one.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

// Settles the search text in a fixed order: FID_Cliente, then a positive "Tag" property, then the
// digits on the clipboard. With no id and Tag 57 the field starts as "57"; with no text from any
// of them it stays empty and takes the focus.
void TFormHistoricoCliente::FormShow()
{
    // Read at show time, so whoever opens the form can still set the property after construction.
    // An unset property converts to 0 and is ignored.
    if (FID_Cliente.isEmpty() && property("Tag").toInt() > 0)
        FID_Cliente = QString::number(property("Tag").toInt());
    QString texto = FID_Cliente;
    if (texto.isEmpty())
        texto = shared::ApenasNumeros(QApplication::clipboard()->text());
    EditCliente->setText(texto);
    // Must come before bttGerarClick, which compares due dates with it for the totals and the row
    // colours.
    dtservidor = shared::LeDataHoraServidor(&m_conexao, u'D').toDateTime().date();
    if (!texto.isEmpty()) {
        m_encontrados = historico::LocalizaCliente(m_conexao, texto, modoBusca);
        m_cliente = m_encontrados.isEmpty() ? historico::TClienteHistorico{} : m_encontrados.first();
        // With the found name in the field, bttGerarClick sees that text and customer agree and
        // skips a second search. Without a match it searches once more and reports the failure.
        if (m_cliente.id > 0)
            EditCliente->setText(m_cliente.nome);
        bttGerarClick();
        btnOK->setFocus();
    } else {
        EditCliente->setFocus();
    }
    // With FEnabledSearch false the field and the mode menu are locked, while "Gerar" can still
    // reload the customer.
    EditCliente->setEnabled(FEnabledSearch);
    btnBuscaCliente->setEnabled(FEnabledSearch);
}

// Clears the display and the loaded receivables but keeps m_cliente; bttGerarClick later checks
// the field's text to see whether that customer still applies.
void TFormHistoricoCliente::limpa()
{
    memResumo->clear();
    grdReceber->setRowCount(0);
    m_contas.clear();
    for (QLabel *l : {lblRecebidas, lblAtrasadas, lblAReceber})
        l->setText(moeda({}));
}

// Lists the matches and then acts on the first one: an exact name or code is taken at once, a
// looser match moves the focus to the list so the user can choose, and anything else selects the
// text for retyping.
void TFormHistoricoCliente::localiza()
{
    const QString texto = EditCliente->text().trimmed();
    m_encontrados = historico::LocalizaCliente(m_conexao, texto, modoBusca);
    // Grid rows and m_encontrados share the same index, which is what escolheLinha relies on.
    grdClientes->setRowCount(int(m_encontrados.size()));
    for (int i = 0; i < m_encontrados.size(); ++i) {
        const historico::TClienteHistorico &c = m_encontrados.at(i);
        grdClientes->setItem(i, 0, new QTableWidgetItem(QString::number(c.id)));
        grdClientes->setItem(i, 1, new QTableWidgetItem(c.nome));
        grdClientes->setItem(i, 2, new QTableWidgetItem(c.cpfCnpj));
    }
    // The list appears even with no match, as an empty table.
    grdClientes->show();
    if (m_encontrados.isEmpty()) {
        EditCliente->selectAll();
        return;
    }
    grdClientes->setCurrentCell(0, 1);
    const historico::TClienteHistorico &c = m_encontrados.first();
    // The digits go through FormataCnpjCpf before they are compared with cpfCnpj, so typed
    // punctuation makes no difference. The isEmpty tests below keep a text without digits out of
    // the document and code comparisons.
    const QString digitos = shared::ApenasNumeros(texto);
    // This comparison is strict, including case and accents, and wins even if more matches follow.
    // "12" takes customer 12 at once, while "12-" only matches by its digits and leads to the
    // list.
    if (texto == c.nome || texto == QString::number(c.id)) {
        m_cliente = c;
        EditCliente->setText(c.nome);
        fechaLista();
        bttGerarClick();
        btnOK->setFocus();
    } else if (semAcento(c.nome).contains(semAcento(texto)) ||
               (!digitos.isEmpty() && c.cpfCnpj == shared::FormataCnpjCpf(digitos)) ||
               (!digitos.isEmpty() && QString::number(c.id) == digitos)) {
        grdClientes->setFocus();
    } else {
        EditCliente->selectAll();
    }
}

// Makes the highlighted row the current customer. A row outside m_encontrados, such as -1 when no
// cell is current, changes nothing. Loading the history is left to fechaLista.
void TFormHistoricoCliente::escolheLinha()
{
    const int linha = grdClientes->currentRow();
    if (linha < 0 || linha >= m_encontrados.size())
        return;
    m_cliente = m_encontrados.at(linha);
    EditCliente->setText(m_cliente.nome);
}

// Callers set m_cliente and the field's text first, because closing the list also loads the
// history from them.
void TFormHistoricoCliente::fechaLista()
{
    grdClientes->hide();
    bttGerarClick();
}

// Gets the keys of EditCliente and grdClientes before the widgets do. Returning true consumes a
// key: an unhandled Enter would go on to the dialog and could press its default button, and Escape
// would close the window.
bool TFormHistoricoCliente::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (objeto == EditCliente) {
            if (enter) {
                localiza();
                return true;
            }
            if (k->key() == Qt::Key_Down && grdClientes->isVisible()) {
                grdClientes->setFocus();
                return true;
            }
        } else if (objeto == grdClientes) {
            if (enter) {
                escolheLinha();
                fechaLista();
                btnOK->setFocus();
                return true;
            }
            // Goes back to the field and leaves the list open, so Down can return to it.
            if (k->key() == Qt::Key_Escape) {
                EditCliente->setFocus();
                return true;
            }
            // Swallowed so that the table's own shortcuts, such as Ctrl+A, do not act on the list.
            if (k->key() == Qt::Key_Delete || (k->modifiers() & Qt::ControlModifier))
                return true;
            const bool r = QDialog::eventFilter(objeto, event);
            escolheLinha();
            return r;
        }
    }
    return QDialog::eventFilter(objeto, event);
}

// Loads and shows the history of the customer named in the field. An empty field returns silently
// and leaves the display alone; an unknown customer gives a message.
void TFormHistoricoCliente::bttGerarClick()
{
    if (EditCliente->text().trimmed().isEmpty())
        return;
    // Keeps m_cliente only while the text is exactly its name or its code; otherwise the first
    // match of a new search replaces it. With customer 12, "LOJA A", loaded, "LOJA A" or "12"
    // reuses it and "LOJA AB" searches again.
    if (m_cliente.id <= 0 ||
        (EditCliente->text() != m_cliente.nome && EditCliente->text() != QString::number(m_cliente.id))) {
        const QList<historico::TClienteHistorico> achados =
            historico::LocalizaCliente(m_conexao, EditCliente->text(), modoBusca);
        m_cliente = achados.isEmpty() ? historico::TClienteHistorico{} : achados.first();
    }
    if (m_cliente.id <= 0) {
        shared::MostraMensagem(QStringLiteral("Cliente não localizado!"), platform::MessageKind::Information);
        btnOK->setFocus();
        return;
    }
    m_contas = historico::ContasHistorico(m_conexao, m_cliente.id);
    // Totals and row colours use the same list and the same server date, not the workstation's
    // clock.
    const historico::TTotaisHistorico t = historico::TotaisHistorico(m_contas, dtservidor);
    lblRecebidas->setText(moeda(t.recebidas));
    lblAtrasadas->setText(moeda(t.atrasadas));
    lblAReceber->setText(moeda(t.aReceber));
    memResumo->setPlainText(historico::ResumoCliente(m_cliente).join(QLatin1Char('\n')));
    grdReceber->setRowCount(int(m_contas.size()));
    for (int i = 0; i < m_contas.size(); ++i) {
        const historico::TContaHistorico &c = m_contas.at(i);
        const QString dataFmt = QStringLiteral("dd/MM/yyyy");
        // The order must follow the grid's headers. A null receipt shows an empty cell instead of
        // a zero, and an invalid date formats to an empty string, so a row without a receipt date
        // has a blank last column.
        const QStringList valores{c.documento,
                                  c.historico,
                                  c.portador,
                                  c.emissao.toString(dataFmt),
                                  c.vencimento.toString(dataFmt),
                                  platform::FormatFloat(QStringLiteral(",0.00"), c.valor),
                                  c.recebidoNulo ? QString()
                                                 : platform::FormatFloat(QStringLiteral(",0.00"), c.recebido),
                                  c.baixa.toString(dataFmt)};
        // A receipt date outranks the due date, so a row paid late is still green. Open rows are
        // red only when due before dtservidor: if that is the 10th, one due on the 9th is red and
        // one due on the 10th stays black.
        QColor cor(Qt::black);
        if (c.baixa.isValid())
            cor = QColor(0, 128, 0);
        else if (c.vencimento < dtservidor)
            cor = QColor(Qt::red);
        for (int col = 0; col < valores.size(); ++col) {
            auto *item = new QTableWidgetItem(valores.at(col));
            item->setForeground(cor);
            grdReceber->setItem(i, col, item);
        }
    }
}

// Does nothing until a customer has been found. The report window lives on the stack and exec
// blocks, so it is gone when this returns.
void TFormHistoricoCliente::btnOrdensServicoClick()
{
    if (m_cliente.id <= 0)
        return;
    TformRelOSHistorico rel(this, m_cliente.id, &m_conexao);
    rel.exec();
}

// --- the service-order report

namespace rep = platform::report;

// Draws the layout only. The bracketed names are filled in later by CarregaConsultas and
// ConfiguraRelatorio, so dataset, column and variable names must match in all three places. The
// columns fill a width of 718: the description ends at 82 + 480 = 562, the value runs from 564 to
// 564 + 154 = 718.
TformRelOSHistorico::TformRelOSHistorico(QWidget *AOwner, int AID_Cliente, platform::db::Connection *conexao)
    : TformRelPadraoPeriodoFast(AOwner, conexao), FID_Cliente(AID_Cliente)
{
    setObjectName(QStringLiteral("formRelOSHistorico"));
    setWindowTitle(QStringLiteral("Relatório de Ordens de Serviço"));
    rep::Report &r = *frxReportPrincipal;
    // If the base layout has no object of this name, the title is left alone.
    if (rep::TextObject *titulo = r.findText(QStringLiteral("MMTituloRel")))
        titulo->text = QStringLiteral("Relatório de Ordens de Serviço");
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &cliente = pagina.addBand(rep::BandKind::ReportTitle, QStringLiteral("RTCliente"), 20);
    cliente.addText(QStringLiteral("MMCliente"), 0, 0, 718, 18, QStringLiteral("Cliente: [sCliente]"))
        .style.bold = true;
    // The bands refer to one another by name, so renaming MDOS, GHOS or GFOS means changing each
    // reference. Grouping on the order id puts an order's items under one heading.
    rep::Band &grupo = pagina.addBand(rep::BandKind::GroupHeader, QStringLiteral("GHOS"), 38);
    grupo.condition = QStringLiteral("[OS.ID_OS]");
    grupo.dataBand = QStringLiteral("MDOS");
    grupo.footer = QStringLiteral("GFOS");
    grupo
        .addText(QStringLiteral("MMOS"), 0, 0, 718, 18,
                 QStringLiteral("Nº OS: [OS.ID_OS]   Data: [OS.DT_OS]   Status: [OS.STATUS]"))
        .style.bold = true;
    grupo.addText(QStringLiteral("MMTitCodigo"), 0, 19, 80, 17, QStringLiteral("Código")).style.bold = true;
    grupo.addText(QStringLiteral("MMTitDescricao"), 82, 19, 480, 17, QStringLiteral("Descrição")).style.bold =
        true;
    rep::TextObject &tt =
        grupo.addText(QStringLiteral("MMTitTotal"), 564, 19, 154, 17, QStringLiteral("Valor Total"));
    tt.style.bold = true;
    tt.hAlign = rep::HAlign::Right;
    rep::Band &dados = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MDOS"), 18);
    dados.dataSet = QStringLiteral("OS");
    dados.addText(QStringLiteral("MMCodigo"), 0, 0, 80, 17, QStringLiteral("[OS.ID_IDENTIFICADOR]"));
    dados.addText(QStringLiteral("MMDescricao"), 82, 0, 480, 17, QStringLiteral("[OS.DESCRICAO]"));
    rep::TextObject &v =
        dados.addText(QStringLiteral("MMValor"), 564, 0, 154, 17, QStringLiteral("[OS.VALOR]"));
    v.hAlign = rep::HAlign::Right;
    rep::Band &rodape = pagina.addBand(rep::BandKind::GroupFooter, QStringLiteral("GFOS"), 20);
    rodape.dataBand = QStringLiteral("MDOS");
    // Sums VLR_TOTAL, which is numeric, because the VALOR column printed in the rows is already
    // formatted text. The group reset on GHOS starts the sum again for each order.
    r.addAggregate(QStringLiteral("TotalOS"), rep::AggregateFunction::Sum, QStringLiteral("OS.VLR_TOTAL"),
                   QStringLiteral("MDOS"), rep::AggregateReset::Group, QStringLiteral("GHOS"));
    rep::TextObject &soma =
        rodape.addText(QStringLiteral("MMTotalOS"), 400, 1, 318, 17, QStringLiteral("Total: [TotalOS]"));
    soma.hAlign = rep::HAlign::Right;
    soma.style.bold = true;
    // Builds the text at print time, since the mask is a variable that ConfiguraRelatorio sets
    // after this constructor. The captured report pointer stays valid because the callback is
    // stored inside that same report.
    soma.beforePrint = [rel = frxReportPrincipal.get()](rep::ReportObject &o) {
        const QString mascara =
            rel->variable(QStringLiteral("MascaraPreco")).toString().remove(QLatin1Char('"'));
        static_cast<rep::TextObject &>(o).text =
            QStringLiteral("Total: ") +
            platform::FormatFloat(mascara, rel->value(QStringLiteral("TotalOS")).toDouble());
    };
}

// With no order lines in the chosen dates it shows a message and throws Abort, so the dataset "OS"
// is not set and the caller's remaining steps are skipped.
void TformRelOSHistorico::CarregaConsultas()
{
    TformRelPadraoPeriodoFast::CarregaConsultas();
    const QList<historico::TLinhaOS> linhas =
        historico::LinhasOSHistorico(Conexao(), FID_Cliente, dtpInicial->date(), dtpFinal->date());
    if (linhas.isEmpty()) {
        shared::MostraMensagem(QStringLiteral("Não há dados para exibir."),
                               platform::MessageKind::Information);
        throw platform::dataset::Abort();
    }
    // Two decimals only if the trimmed parameter is "2"; anything else, empty included, gives
    // three. ConfiguraRelatorio makes the same choice for the totals, and the two must agree or
    // rows and totals would show different decimals.
    const QString mascara =
        shared::LeParametro(Conexao(), QStringLiteral("CASAS_DEC_PRECO")).trimmed() == QLatin1String("2")
            ? QStringLiteral("###,###,##0.00")
            : QStringLiteral("###,###,##0.000");
    // The column order must match the values given to addRow. The total goes in twice, as a number
    // for the sum and as masked text for the cell.
    auto dados = std::make_shared<rep::TableReportData>(
        QStringList{QStringLiteral("ID_OS"), QStringLiteral("DT_OS"), QStringLiteral("STATUS"),
                    QStringLiteral("ID_IDENTIFICADOR"), QStringLiteral("DESCRICAO"),
                    QStringLiteral("VLR_TOTAL"), QStringLiteral("VALOR")});
    for (const historico::TLinhaOS &l : linhas)
        dados->addRow({l.idOs, l.data.toString(QStringLiteral("dd/MM/yyyy")), l.status, l.idIdentificador,
                       l.descricao, l.total.toDouble(), platform::FormatFloat(mascara, l.total)});
    frxReportPrincipal->setDataSet(QStringLiteral("OS"), dados);
}

void TformRelOSHistorico::ConfiguraRelatorio()
{
    TformRelPadraoPeriodoFast::ConfiguraRelatorio();
    const QString mascara =
        shared::LeParametro(Conexao(), QStringLiteral("CASAS_DEC_PRECO")).trimmed() == QLatin1String("2")
            ? QStringLiteral("###,###,##0.00")
            : QStringLiteral("###,###,##0.000");
    // Read back by the callback that prints each order's total.
    frxReportPrincipal->setVariable(QStringLiteral("MascaraPreco"), mascara);
    // Without a customer name the heading keeps the id alone, as in "12 - ".
    frxReportPrincipal->setVariable(QStringLiteral("sCliente"),
                                    QString::number(FID_Cliente) + QStringLiteral(" - ") +
                                        shared::NomeCliente(Conexao(), FID_Cliente).value_or(QString()));
}

// The factory passes neither id nor connection, so the form finds its customer at the first show
// and uses ConexaoPrincipal as it stands when the form is created, not when it is registered.
void InstalaHistoricoCliente()
{
    shared::RegistraFormulario(QStringLiteral("TFormHistoricoCliente"), [](QWidget *dono) -> QWidget * {
        return new TFormHistoricoCliente(dono, true, QString());
    });
}

} // namespace tavil::backoffice
