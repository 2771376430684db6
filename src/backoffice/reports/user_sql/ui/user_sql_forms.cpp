/*
 * Lets the user pick, edit and run stored SQL reports in one dialog with two panels, a list and an
 * editor, shown one at a time. Relatorios mirrors the list rows index by index, and Selecionado
 * turns the current row into a pointer into that vector, so a reload ends the life of such a
 * pointer. Row changes and reloads go through qryFiltroAfterScroll, which parses the SQL into
 * m_datas and sets the date strip and the buttons from it. Saving and generating both run the
 * statement through TFormAguardeRelatorio::Executa and store something only after it returns.
 * sFiltro decides which reports are loaded, and bInerindo whether a save inserts or updates.
 */
#include "backoffice/reports/user_sql/ui/user_sql_forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "backoffice/browse/report_statement.h"
#include "backoffice/reports/user_sql/ui/report_wait_dialog.h"
#include "platform/core/message_hook.h"
#include "platform/crypto/secret_cipher.h"
#include "platform/db/connection.h"
#include "shared/routines/db/feature_use.h"
#include "shared/routines/db/report_connection.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/control_helpers.h"

namespace tavil::backoffice {

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and assigned to
// its member in one expression.
template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

void informa(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
}

// Lowest date the pickers accept. A visible picker still standing on it counts as not filled in
// when btnGerarClick checks the dates.
const QDate kDataZero(1899, 12, 30);

} // namespace

TfrmRelatorios::TfrmRelatorios(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frmRelatorios"));
    setWindowTitle(QStringLiteral("Gerador Relatório"));
    resize(900, 600);
    auto *l = new QVBoxLayout(this);
    // The list panel has to be built first: montaCadastro installs this dialog as event filter on
    // the name field, and eventFilter dereferences grdRelatorios for the events it sees.
    // MostraPainel in turn needs both panels to exist.
    l->addWidget(montaLista());
    l->addWidget(montaCadastro());
    CarregaRelatorios();
    MostraPainel(QStringLiteral("LISTA"));
}

QWidget *TfrmRelatorios::montaLista()
{
    panelLista = nomeado(new QWidget(this), "panelLista");
    auto *l = new QVBoxLayout(panelLista);
    auto *titulo = nomeado(new QLabel(QStringLiteral("Gerador de relatório"), panelLista), "lblTitulo");
    QFont f = titulo->font();
    f.setPointSize(16);
    f.setBold(true);
    titulo->setFont(f);
    l->addWidget(titulo);
    l->addWidget(
        new QLabel(QStringLiteral("Selecione o relatório que deseja extrair as informações"), panelLista));

    grdRelatorios = nomeado(new QListWidget(panelLista), "grdRelatorios");
    QFont grande = grdRelatorios->font();
    grande.setPixelSize(30);
    grdRelatorios->setFont(grande);
    grdRelatorios->setStyleSheet(
        QStringLiteral("QListWidget::item:selected { background: #A6CAF0; color: black; }"));
    // Two filters are needed because the events arrive at different objects: the viewport reports
    // the resize that sets the row height, while key presses go to the list widget itself.
    grdRelatorios->viewport()->installEventFilter(this);
    grdRelatorios->installEventFilter(this);
    l->addWidget(grdRelatorios, 1);
    // Fires when the user moves through the list. During a reload the signal is blocked and
    // CarregaRelatorios makes this call itself.
    connect(grdRelatorios, &QListWidget::currentRowChanged, this, [this](int) { qryFiltroAfterScroll(); });

    pnlParametros = nomeado(new QWidget(panelLista), "pnlParametros");
    auto *datas = new QHBoxLayout(pnlParametros);
    lblData1 = nomeado(new QLabel(QStringLiteral("Data 1:"), pnlParametros), "lblData1");
    dtpData1 = nomeado(new QDateEdit(pnlParametros), "dtpData1");
    lblData2 = nomeado(new QLabel(QStringLiteral("Data 2:"), pnlParametros), "lblData2");
    dtpData2 = nomeado(new QDateEdit(pnlParametros), "dtpData2");
    for (QDateEdit *d : {dtpData1, dtpData2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumDate(kDataZero);
    }
    // picker 1 six pixels right of its label, label 2 twelve right of picker 1, picker 2 six right of it
    datas->setSpacing(0);
    datas->addWidget(lblData1);
    datas->addSpacing(6);
    datas->addWidget(dtpData1);
    datas->addSpacing(12);
    datas->addWidget(lblData2);
    datas->addSpacing(6);
    datas->addWidget(dtpData2);
    datas->addStretch();
    l->addWidget(pnlParametros);

    auto *botoes = new QHBoxLayout;
    btnIncluir = nomeado(new QPushButton(QStringLiteral("Incluir"), panelLista), "btnIncluir");
    btnAlterar = nomeado(new QPushButton(QStringLiteral("Alterar"), panelLista), "btnAlterar");
    btnRestaurar = nomeado(new QPushButton(QStringLiteral("Restaurar"), panelLista), "btnRestaurar");
    btnGerar = nomeado(new QPushButton(QStringLiteral("Gerar"), panelLista), "btnGerar");
    auto *grupo = nomeado(new QGroupBox(QStringLiteral("Filtro"), panelLista), "rgFiltro");
    auto *lg = new QHBoxLayout(grupo);
    m_grupoFiltro = new QButtonGroup(this);
    const char *nomes[] = {"rbAtivos", "rbInativos", "rbTodos"};
    const QString textos[] = {QStringLiteral("Ativos"), QStringLiteral("Inativos"), QStringLiteral("Todos")};
    // The index serves as button id too, so the order of nomes and textos must stay in step with
    // the id test in the idClicked handler below.
    for (int i = 0; i < 3; ++i) {
        rgFiltro[i] = nomeado(new QRadioButton(textos[i], grupo), nomes[i]);
        m_grupoFiltro->addButton(rgFiltro[i], i);
        lg->addWidget(rgFiltro[i]);
    }
    // Agrees with the initial "1" in sFiltro. Checking the button from code does not emit
    // idClicked, so no load happens here; the constructor does the first one.
    rgFiltro[0]->setChecked(true);
    // Push buttons in a QDialog are auto-default, which would let Enter in a date picker press one
    // of them.
    for (QPushButton *b : {btnIncluir, btnAlterar, btnRestaurar, btnGerar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    botoes->addWidget(grupo);
    l->addLayout(botoes);

    connect(m_grupoFiltro, &QButtonGroup::idClicked, this, [this](int id) {
        // Id 0 gives "1" (active), id 1 gives "0" (inactive), and id 2 gives an empty string,
        // which CarregaRelatorios takes as no filter at all.
        sFiltro = id == 0 ? QStringLiteral("1") : id == 1 ? QStringLiteral("0") : QString();
        CarregaRelatorios();
    });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { btnIncluirClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnRestaurar, &QPushButton::clicked, this, [this] { btnRestaurarClick(); });
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
    return panelLista;
}

QWidget *TfrmRelatorios::montaCadastro()
{
    panelCadastro = nomeado(new QWidget(this), "panelCadastro");
    auto *l = new QVBoxLayout(panelCadastro);
    l->addWidget(new QLabel(QStringLiteral("Nome do relatório"), panelCadastro));
    EdNomeRel = nomeado(new QLineEdit(panelCadastro), "EdNomeRel");
    EdNomeRel->setMaxLength(100);
    // Lets eventFilter drop forbidden characters as they are typed. Pasted text does not pass that
    // way, so BtnGravarClick strips the name once more.
    EdNomeRel->installEventFilter(this);
    l->addWidget(EdNomeRel);
    l->addWidget(new QLabel(QStringLiteral("SQL (Apenas Select, qualquer insert, delete ou update não será "
                                           "aceito)\nPara informar datas na geração do relatório use "
                                           "\":dt_COMPLEMENTO\" no SQL. Permitido até 2 datas."),
                            panelCadastro));
    MemSQL = nomeado(new QPlainTextEdit(panelCadastro), "MemSQL");
    QFont fixa(QStringLiteral("Monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    MemSQL->setFont(fixa);
    l->addWidget(MemSQL, 1);
    auto *rodape = new QHBoxLayout;
    chkInativo = nomeado(new QCheckBox(QStringLiteral("Inativo"), panelCadastro), "chkInativo");
    BtnGravar = nomeado(new QPushButton(QStringLiteral("Gravar"), panelCadastro), "BtnGravar");
    btnCanc = nomeado(new QPushButton(QStringLiteral("Cancelar"), panelCadastro), "btnCanc");
    BtnGravar->setAutoDefault(false);
    btnCanc->setAutoDefault(false);
    rodape->addWidget(chkInativo);
    rodape->addStretch();
    rodape->addWidget(BtnGravar);
    rodape->addWidget(btnCanc);
    l->addLayout(rodape);
    connect(BtnGravar, &QPushButton::clicked, this, [this] { BtnGravarClick(); });
    connect(btnCanc, &QPushButton::clicked, this, [this] { btnCancClick(); });
    return panelCadastro;
}

bool TfrmRelatorios::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only a key that yields exactly one character is tested, so keys without text, such as the
    // arrows, still reach the field. Returning true swallows the event.
    if (objeto == EdNomeRel && evento->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent *>(evento)->text();
        if (texto.size() == 1 && CaractereProibidoNomeRelatorio(texto[0]))
            return true; // a character a file name cannot hold is dropped
    }
    // Handled here and swallowed, so that Enter does not travel on to the dialog's own key
    // handling.
    if (objeto == grdRelatorios && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            btnGerarClick(); // Enter on a report generates it
            return true;
        }
    }
    // Row height follows the window: a viewport 420 pixels high gives rows of 70, and one of 90
    // gives 15, which is raised to the minimum of 20. The event is not swallowed, so the list
    // still does its own resizing.
    if (objeto == grdRelatorios->viewport() && evento->type() == QEvent::Resize) {
        // six rows a page
        const int altura = qMax(20, grdRelatorios->viewport()->height() / 6);
        for (int i = 0; i < grdRelatorios->count(); ++i)
            grdRelatorios->item(i)->setSizeHint(QSize(0, altura));
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmRelatorios::keyPressEvent(QKeyEvent *event)
{
    // In the editor Escape only goes back to the list. QDialog would otherwise reject and close
    // the whole window, which is what Escape does while the list is showing.
    if (event->key() == Qt::Key_Escape) {
        if (panelCadastro->isVisible())
            btnCancClick();
        else
            QDialog::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmRelatorios::CarregaRelatorios()
{
    // The code must be read before Relatorios is replaced, because Selecionado looks the current
    // row up in that vector. With nothing selected it is 0 and the search below normally falls
    // back to the first row.
    const int codigo = Selecionado() ? Selecionado()->codigo : 0;
    Relatorios = backoffice::CarregaRelatorios(m_conexao, sFiltro);
    // Clearing and refilling would emit currentRowChanged while rows and vector are out of step.
    // The block also covers setCurrentRow, hence the explicit qryFiltroAfterScroll at the end.
    const QSignalBlocker bloqueio(grdRelatorios);
    grdRelatorios->clear();
    // Same formula as in eventFilter, repeated because that one only reaches rows that exist when
    // the viewport is resized.
    const int altura = qMax(20, grdRelatorios->viewport()->height() / 6);
    int linha = 0;
    for (int i = 0; i < int(Relatorios.size()); ++i) {
        auto *item = new QListWidgetItem(Relatorios[size_t(i)].nome, grdRelatorios);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(QSize(0, altura));
        // Keeps the selection on the same report even if its row moved. With codes 4, 7, 9 and 7
        // selected, a reload that returns 7, 9 finds it at row 0. If the report is gone, linha
        // stays 0.
        if (Relatorios[size_t(i)].codigo == codigo)
            linha = i;
    }
    if (!Relatorios.empty())
        grdRelatorios->setCurrentRow(linha);
    qryFiltroAfterScroll();
}

// The pointer refers to an element of Relatorios and is valid only until the next
// CarregaRelatorios. Row and index agree because the list is filled in vector order.
const TRelatorioUsuario *TfrmRelatorios::Selecionado() const
{
    if (!grdRelatorios)
        return nullptr;
    const int linha = grdRelatorios->currentRow();
    // An empty list has current row -1, which the range test turns into a null pointer.
    return linha >= 0 && linha < int(Relatorios.size()) ? &Relatorios[size_t(linha)] : nullptr;
}

// Both panels are hidden first, so they never share the window. The name is compared without
// regard to case, and a name other than the two known ones leaves both hidden.
void TfrmRelatorios::MostraPainel(const QString &painel)
{
    panelLista->hide();
    panelCadastro->hide();
    if (painel.toUpper() == QLatin1String("LISTA")) {
        panelLista->show();
        btnIncluir->show();
        grdRelatorios->setFocus();
    } else if (painel.toUpper() == QLatin1String("CADASTRO")) {
        panelCadastro->show();
        btnIncluir->hide();
        EdNomeRel->setFocus();
    }
}

// Brings the date strip and the buttons in line with the selected report. m_datas is kept as a
// member because btnGerarClick later relies on its count and tokens. With no selection the count
// is 0, the strip disappears and the three buttons are disabled.
void TfrmRelatorios::qryFiltroAfterScroll()
{
    const TRelatorioUsuario *r = Selecionado();
    m_datas = r ? DatasDoRelatorio(r->sql) : TDatasRelatorio{};
    lblData1->setText(m_datas.legenda1);
    lblData2->setText(m_datas.legenda2);
    lblData1->setVisible(m_datas.quantidade >= 1);
    dtpData1->setVisible(m_datas.quantidade >= 1);
    lblData2->setVisible(m_datas.quantidade >= 2);
    dtpData2->setVisible(m_datas.quantidade >= 2);
    const QDate hoje = QDate::currentDate();
    const QDate inicioMes(hoje.year(), hoje.month(), 1);
    // Dates saved from an earlier run win over the defaults, which span the current month. The
    // last day comes from stepping one month ahead and one day back: in February 2024 that goes
    // from 1 February to 1 March to 29 February.
    dtpData1->setDate(r && r->data1 ? *r->data1 : inicioMes);
    dtpData2->setDate(r && r->data2 ? *r->data2 : inicioMes.addMonths(1).addDays(-1));
    pnlParametros->setVisible(m_datas.quantidade >= 1);
    btnAlterar->setEnabled(r != nullptr);
    btnRestaurar->setEnabled(r != nullptr);
    btnGerar->setEnabled(r != nullptr);
}

// Shows the refusal itself, so callers just return when it gives false.
bool TfrmRelatorios::permitido()
{
    if (PodeUsarGeradorRelatorios(shared::CodigoFuncionarioLogado))
        return true;
    informa(QStringLiteral("Você não tem permissão para usar o Gerador de Relatório."));
    return false;
}

void TfrmRelatorios::btnIncluirClick()
{
    bInerindo = true;
    EdNomeRel->clear();
    MemSQL->clear();
    chkInativo->setChecked(false);
    MostraPainel(QStringLiteral("CADASTRO"));
}

void TfrmRelatorios::btnAlterarClick()
{
    const TRelatorioUsuario *r = Selecionado();
    if (!r)
        return;
    // Makes BtnGravarClick update the selected row instead of inserting one. The list stays hidden
    // while the editor is open, so the selection it reads back then is still this report.
    bInerindo = false;
    EdNomeRel->setText(r->nome);
    MemSQL->setPlainText(r->sql);
    // The box shows the opposite of the stored flag; BtnGravarClick negates it again on the way
    // back.
    chkInativo->setChecked(!r->ativo);
    MostraPainel(QStringLiteral("CADASTRO"));
}

void TfrmRelatorios::btnRestaurarClick()
{
    const TRelatorioUsuario *r = Selecionado();
    if (!r || !permitido())
        return;
    if (shared::CaixaMensagem(
            QStringLiteral("Deseja realmente restaurar o relatório %1 para o padrão inicial?").arg(r->nome),
            QStringLiteral("Morvane Software e Sistemas"),
            platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    RestauraRelatorio(m_conexao, r->codigo);
    // Relatorios still holds the replaced SQL, so it is read again, which may also change the date
    // strip. After this call r no longer points to a live element.
    CarregaRelatorios();
}

void TfrmRelatorios::BtnGravarClick()
{
    if (!permitido())
        return;
    // Returns nothing, which lets the checks below write "return recusa(...)" in a void method.
    // Each refusal leaves the editor open with its text intact and the focus on the control
    // concerned.
    const auto recusa = [](const QString &texto, QWidget *controle) {
        informa(texto);
        shared::FocaControle(controle);
    };
    if (EdNomeRel->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Favor informe um nome para o relatório."), EdNomeRel);
    const QString sql = MemSQL->toPlainText();
    if (sql.trimmed().isEmpty())
        return recusa(QStringLiteral("Favor informe um SQL."), MemSQL);
    // Syntax of the date tokens is checked before the run, so a badly named parameter is reported
    // without touching the report connection.
    const QString erro = RecusaParametrosRelatorio(ExtraiParametros(sql));
    if (!erro.isEmpty())
        return recusa(erro, MemSQL);
    try {
        // Trial run with no date values: the statement must get through the runner before it is
        // stored. A refusal, or a failure with the connection's secret, ends the save here with
        // nothing written.
        TFormAguardeRelatorio::Executa(this, shared::ParametrosConexaoRelatorio(m_conexao), sql, {});
    } catch (const ERelatorioRecusado &e) {
        return recusa(e.mensagem, MemSQL);
    } catch (const platform::ESegredo &e) {
        return recusa(e.mensagem(), MemSQL);
    }
    QString nome = EdNomeRel->text();
    // Catches forbidden characters that came in by pasting. For example, "Vendas 01/02" is stored
    // as "Vendas 0102".
    nome.removeIf([](QChar c) { return CaractereProibidoNomeRelatorio(c); });
    if (bInerindo) {
        InsereRelatorio(m_conexao, nome, sql);
    } else if (const TRelatorioUsuario *r = Selecionado()) {
        AlteraRelatorio(m_conexao, r->codigo, nome, sql, !chkInativo->isChecked());
    }
    MostraPainel(QStringLiteral("LISTA"));
    // Runs after the write so that the list shows the new name and SQL. A changed active flag can
    // make the report drop out of the current filter.
    CarregaRelatorios();
}

void TfrmRelatorios::btnCancClick()
{
    MostraPainel(QStringLiteral("LISTA"));
}

void TfrmRelatorios::btnGerarClick()
{
    const TRelatorioUsuario *r = Selecionado();
    if (!r || !permitido())
        return;
    const QDateEdit *pickers[] = {dtpData1, dtpData2};
    const QLabel *legendas[] = {lblData1, lblData2};
    // Only the pickers the report uses are checked, in order, and the first one left on the lowest
    // date stops the run.
    for (int i = 0; i < 2; ++i)
        if (i < m_datas.quantidade && pickers[i]->date() <= kDataZero) {
            // The caption ends in a colon, which is cut off for the message: "dt_inicio:" becomes
            // "dt_inicio".
            informa(QStringLiteral("Informe o parâmetro ") + legendas[i]->text().chopped(1));
            shared::FocaControle(const_cast<QDateEdit *>(pickers[i]));
            return;
        }
    const shared::ParametrosFiltro datas = ParametrosDatas(m_datas, dtpData1->date(), dtpData2->date());
    try {
        // Both kinds of failure return before anything is stored, leaving the dialog open for
        // another try.
        TFormAguardeRelatorio::Executa(this, shared::ParametrosConexaoRelatorio(m_conexao), r->sql, datas);
    } catch (const ERelatorioRecusado &e) {
        informa(e.mensagem);
        return;
    } catch (const platform::ESegredo &e) {
        informa(e.mensagem());
        return;
    }
    // Reached only after a successful run. The stored columns have to go before
    // EntregaRelatorioGerador hands over the report, since they belong to whichever statement was
    // shown last.
    DescartaColunasGerador(m_conexao);
    // A report without dates leaves its row untouched. With one date the second is passed as empty
    // rather than taken from the hidden picker, which still holds a default.
    if (m_datas.quantidade >= 1)
        GravaDatasRelatorio(m_conexao, r->codigo, dtpData1->date(),
                            m_datas.quantidade >= 2 ? std::optional<QDate>(dtpData2->date()) : std::nullopt);
    // Passes on the same SQL and the same date values that were just run, with the report's name.
    EntregaRelatorioGerador({r->sql, datas, r->nome});
    shared::RegistraUsoRecurso(kModuloGeradorRelatorios, shared::trec137_Gerador_Relatorios, 1);
    accept();
}

} // namespace tavil::backoffice
