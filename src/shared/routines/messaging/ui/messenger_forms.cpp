/*
 * Two Qt widgets for WhatsApp messaging: a settings panel without a save button, whose edits are
 * stored as they are made, and a history dialog that filters messages, shows them in a grid and
 * changes their status in bulk. In the history, m_linhas is the shared state: the filter fills it,
 * the grid shows one row per entry, the memos read the current entry from it and the status change
 * works on the whole list. Grid rows can be sorted, so cells carry their index into m_linhas
 * rather than relying on the row number. A successful status change runs the filter again, so
 * list, grid and count are rebuilt together.
 */
#include "shared/routines/messaging/ui/messenger_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::shared {

namespace {

// Hands back the same pointer it names, so a widget can be created, named and assigned in one
// expression with its concrete type kept.
template <typename T> T *nomeado(T *w, const char *nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Turns typed text into capitals while the user edits. It listens to textEdited, which setText
// does not emit, so the correction below cannot call the handler again.
void maiusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        if (t != t.toUpper()) {
            // setText moves the caret to the end, so the position is taken first and put back;
            // without that, typing "x" in the middle of "ABCD" would throw the caret behind the D.
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        }
    });
}

// A cell that sorts by the moment it shows, not by its text.
class ItemMomento : public QTableWidgetItem
{
public:
    ItemMomento(const QDateTime &momento, const QString &texto) : QTableWidgetItem(texto), m_momento(momento)
    {
    }
    // The table calls this when it sorts a column. Compared as text, "01/02/2025" comes before
    // "02/01/2025", although 2 January is the earlier day; comparing the stored moments gives the
    // true order.
    bool operator<(const QTableWidgetItem &outro) const override
    {
        if (const auto *o = dynamic_cast<const ItemMomento *>(&outro))
            return m_momento < o->m_momento;
        // Against a plain cell there is no moment to compare, so the ordinary item comparison
        // decides.
        return QTableWidgetItem::operator<(outro);
    }

private:
    QDateTime m_momento;
};

} // namespace

// --- settings frame

TframeConfigMessenger::TframeConfigMessenger(platform::db::Connection &conexao, QWidget *parent)
    : QWidget(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("frameConfigMessenger"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Diretório dos arquivos para envio:"), this), 0, 0, 1, 3);
    edtDiretorio = nomeado(new QLineEdit(this), "edtDiretorio");
    // The path cannot be typed: it changes through the two buttons, and each of them stores the
    // new value in the same step.
    edtDiretorio->setReadOnly(true);
    btnLocalizarDiretorio =
        nomeado(new QPushButton(QStringLiteral("Localizar Diretório"), this), "btnLocalizarDiretorio");
    btnLimparDiretorio =
        nomeado(new QPushButton(QStringLiteral("Limpar Diretório"), this), "btnLimparDiretorio");
    g->addWidget(edtDiretorio, 1, 0);
    g->addWidget(btnLocalizarDiretorio, 1, 1);
    g->addWidget(btnLimparDiretorio, 1, 2);
    auto *nota = new QLabel(
        QStringLiteral("Se houverem terminais, o caminho da pasta informada deverá ser o caminho da "
                       "rede. Em caso de dúvidas entre em contato com seu técnico em informática."),
        this);
    nota->setWordWrap(true);
    g->addWidget(nota, 2, 0, 1, 3);
    chkUtilizaEnvioAutomatico =
        nomeado(new QCheckBox(QStringLiteral("Utilizar envio automático de mensagens pelo WhatsApp"), this),
                "chkUtilizaEnvioAutomatico");
    g->addWidget(chkUtilizaEnvioAutomatico, 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Número padrão para WhatsApp:"), this), 4, 0, 1, 3);
    edtNumeroPadrao = nomeado(new QLineEdit(this), "edtNumeroPadrao");
    edtNumeroPadrao->setMaxLength(13);
    g->addWidget(edtNumeroPadrao, 5, 0);

    // The stored values are put in before the event filter is installed and the signals are
    // connected, so filling the fields does not count as an edit by the user.
    const TConfigMessenger config = LeConfigMessenger(m_conexao);
    edtDiretorio->setText(config.pasta);
    edtNumeroPadrao->setText(config.numeroPadrao);
    chkUtilizaEnvioAutomatico->setChecked(config.utiliza);

    // Kept as a replaceable function, so the folder can come from something other than the system
    // dialog; the click handler needs just a path, or an empty string for no choice.
    EscolheDiretorio = [](QWidget *pai) {
        return QFileDialog::getExistingDirectory(pai, QStringLiteral("Localizar Diretório"));
    };
    connect(btnLocalizarDiretorio, &QPushButton::clicked, this, [this] { btnLocalizarDiretorioClick(); });
    connect(btnLimparDiretorio, &QPushButton::clicked, this, [this] { btnLimparDiretorioClick(); });
    // clicked reports the user's own action, whereas setChecked does not emit it, so loading the
    // stored value above writes nothing back.
    connect(chkUtilizaEnvioAutomatico, &QCheckBox::clicked, this,
            [this](bool marcado) { GravaUtilizaMessenger(m_conexao, marcado); });
    tmrGrava = new QTimer(this);
    tmrGrava->setObjectName(QStringLiteral("tmrGrava"));
    // The number is stored after two seconds without typing. The timer repeats by default;
    // tmrGravaTimer stops it, which makes each start lead to one write.
    tmrGrava->setInterval(2000);
    connect(tmrGrava, &QTimer::timeout, this, [this] { tmrGravaTimer(); });
    // Key presses go to the line edit, not to this frame, so the frame has to watch them through
    // its eventFilter.
    edtNumeroPadrao->installEventFilter(this);
    tmrGrava->start();
}

void TframeConfigMessenger::btnLocalizarDiretorioClick()
{
    // A cancelled dialog gives an empty path, as does an unset function; the stored folder then
    // stays as it was. Clearing it is the job of the other button.
    const QString pasta = EscolheDiretorio ? EscolheDiretorio(this) : QString();
    if (pasta.isEmpty())
        return;
    edtDiretorio->setText(pasta);
    GravaPastaMessenger(m_conexao, pasta);
}

void TframeConfigMessenger::btnLimparDiretorioClick()
{
    edtDiretorio->clear();
    GravaPastaMessenger(m_conexao, QString());
}

void TframeConfigMessenger::tmrGravaTimer()
{
    // Stopped before the write, otherwise the same number would be written again every two
    // seconds.
    tmrGrava->stop();
    GravaNumeroPadraoMessenger(m_conexao, edtNumeroPadrao->text());
}

bool TframeConfigMessenger::eventFilter(QObject *objeto, QEvent *evento)
{
    // A key press halts the countdown and its release starts it afresh from zero. With releases at
    // 0.1 s and 1.6 s, the write comes at about 3.6 s, once, with both characters in it.
    if (objeto == edtNumeroPadrao) {
        if (evento->type() == QEvent::KeyPress)
            tmrGrava->stop();
        else if (evento->type() == QEvent::KeyRelease)
            tmrGrava->start();
    }
    // The event is only observed: passing it on to the base class lets the line edit still receive
    // the key.
    return QWidget::eventFilter(objeto, evento);
}

// --- history

TformHistoricoMensagens::TformHistoricoMensagens(platform::db::Connection &conexao, QWidget *parent)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("formHistoricoMensagens"));
    setWindowTitle(QStringLiteral("Histórico de Mensagens WhatsApp"));
    resize(1000, 620);
    auto *v = new QVBoxLayout(this);
    auto *filtro = new QGridLayout;
    dtpInicial = nomeado(new QDateEdit(QDate::currentDate(), this), "dtpInicial");
    dtpFinal = nomeado(new QDateEdit(QDate::currentDate(), this), "dtpFinal");
    for (QDateEdit *d : {dtpInicial, dtpFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    cbxStatus = nomeado(new QComboBox(this), "cbxStatus");
    // "Todas" has to stay first, because btnFiltrarClick takes index 0 as no status filter; the
    // other entries are passed to the query by their text.
    cbxStatus->addItems({QStringLiteral("Todas"), kMsgCancelado, kMsgEmProcessamento, kMsgErro, kMsgPendente,
                         kMsgProcessado});
    edtNumeroOrigem = nomeado(new QLineEdit(this), "edtNumeroOrigem");
    edtNumeroOrigem->setMaxLength(20);
    edtNumeroDestino = nomeado(new QLineEdit(this), "edtNumeroDestino");
    edtNumeroDestino->setMaxLength(20);
    edtMensagem = nomeado(new QLineEdit(this), "edtMensagem");
    edtMensagem->setMaxLength(150);
    for (QLineEdit *e : {edtNumeroOrigem, edtNumeroDestino, edtMensagem})
        maiusculas(e);
    btnFiltrar = nomeado(new QPushButton(QStringLiteral("Filtrar"), this), "btnFiltrar");
    // Labels and fields are paired by position: rotulos.at(i) stands above campos.at(i), so a new
    // filter field needs an entry at the same place in both lists.
    const QStringList rotulos{QStringLiteral("Data Inicial:"),   QStringLiteral("Data Final:"),
                              QStringLiteral("Status:"),         QStringLiteral("Número Origem:"),
                              QStringLiteral("Número Destino:"), QStringLiteral("Mensagem:")};
    const QList<QWidget *> campos{dtpInicial,      dtpFinal,         cbxStatus,
                                  edtNumeroOrigem, edtNumeroDestino, edtMensagem};
    for (int i = 0; i < campos.size(); ++i) {
        filtro->addWidget(new QLabel(rotulos.at(i), this), 0, i);
        filtro->addWidget(campos.at(i), 1, i);
    }
    filtro->addWidget(btnFiltrar, 1, int(campos.size()));
    v->addLayout(filtro);

    grdMensagens = nomeado(new QTableWidget(0, 6, this), "grdMensagens");
    grdMensagens->setHorizontalHeaderLabels(
        {QStringLiteral("Número Origem"), QStringLiteral("Número Destino"), QStringLiteral("Data Mensagem"),
         QStringLiteral("Último Status"), QStringLiteral("Status"), QStringLiteral("Funcionário")});
    grdMensagens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMensagens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMensagens->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMensagens->verticalHeader()->setVisible(false);
    grdMensagens->horizontalHeader()->setStretchLastSection(true);
    grdMensagens->setSortingEnabled(true); // a title click sorts, a second one reverses
    for (int c = 0; c < 4; ++c)
        grdMensagens->setColumnWidth(c, 150);
    v->addWidget(grdMensagens, 1);

    auto *textos = new QGridLayout;
    memMensagem = nomeado(new QPlainTextEdit(this), "memMensagem");
    memErro = nomeado(new QPlainTextEdit(this), "memErro");
    for (QPlainTextEdit *m : {memMensagem, memErro}) {
        m->setReadOnly(true);
        m->setMaximumHeight(110);
    }
    textos->addWidget(new QLabel(QStringLiteral("Mensagem:"), this), 0, 0);
    textos->addWidget(new QLabel(QStringLiteral("Erro:"), this), 0, 1);
    textos->addWidget(memMensagem, 1, 0);
    textos->addWidget(memErro, 1, 1);
    v->addLayout(textos);

    auto *alterar = new QGroupBox(QStringLiteral("Alterar Status das mensagens filtradas:"), this);
    auto *h = new QHBoxLayout(alterar);
    cbxAlterarStatus = nomeado(new QComboBox(alterar), "cbxAlterarStatus");
    cbxAlterarStatus->addItems({kMsgCancelado, kMsgPendente});
    // Starts with nothing chosen, so the user has to pick a target status on purpose;
    // btnGravarClick refuses to go on while the index is -1.
    cbxAlterarStatus->setCurrentIndex(-1);
    btnGravar = nomeado(new QPushButton(QStringLiteral("Gravar"), alterar), "btnGravar");
    h->addWidget(cbxAlterarStatus);
    h->addWidget(btnGravar);
    h->addStretch();
    v->addWidget(alterar);
    StatusBar = nomeado(new QLabel(this), "StatusBar");
    v->addWidget(StatusBar);

    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(grdMensagens, &QTableWidget::currentCellChanged, this, [this] { mostraAtual(); });
    // The first load uses today for both dates and no other filter. It must come last, since it
    // writes to the grid, the memos and the status label created above.
    btnFiltrarClick();
}

void TformHistoricoMensagens::btnFiltrarClick()
{
    // The first entry, or no entry at all, becomes an empty status; any other choice is passed on
    // as its own text.
    const QString status = cbxStatus->currentIndex() <= 0 ? QString() : cbxStatus->currentText();
    try {
        m_linhas = CarregaHistoricoMensagens(m_conexao, {dtpInicial->date(), dtpFinal->date(), status,
                                                         edtNumeroOrigem->text(), edtNumeroDestino->text(),
                                                         edtMensagem->text()});
    } catch (const std::exception &) {
        m_linhas.clear(); // a failed load leaves an empty list
    }
    // Sorting must be off while the grid is filled. With it on, a row could move as soon as its
    // cell in the sorted column is set, and the remaining cells for i would land in another
    // message's row.
    grdMensagens->setSortingEnabled(false);
    grdMensagens->clearContents();
    grdMensagens->setRowCount(int(m_linhas.size()));
    const QString formato = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    for (int i = 0; i < m_linhas.size(); ++i) {
        const TLinhaHistorico &l = m_linhas.at(i);
        const QStringList valores{
            l.origem, l.destino,    l.criada.toString(formato), l.atualizada.toString(formato),
            l.status, l.funcionario};
        for (int c = 0; c < valores.size(); ++c) {
            QTableWidgetItem *item = c == 2 || c == 3 // dates sort by their moment
                                         ? new ItemMomento(c == 2 ? l.criada : l.atualizada, valores.at(c))
                                         : new QTableWidgetItem(valores.at(c));
            // Each cell remembers its place in m_linhas, because sorting moves rows but not list
            // entries. If entry 7 is sorted to the top, the current row is 0 while the stored
            // index still leads to entry 7.
            item->setData(Qt::UserRole, i);
            // Colour shows the state: blue for pending, red for error, grey and struck through for
            // cancelled; other states keep the default look.
            if (l.status == kMsgPendente) {
                item->setForeground(Qt::blue);
            } else if (l.status == kMsgErro) {
                item->setForeground(Qt::red);
            } else if (l.status == kMsgCancelado) {
                item->setForeground(QColor(0xC0, 0xC0, 0xC0));
                QFont f = item->font();
                f.setStrikeOut(true);
                item->setFont(f);
            }
            grdMensagens->setItem(i, c, item);
        }
    }
    // Turning sorting back on also sorts at once by the column marked in the header, so the user's
    // chosen order survives a new filter.
    grdMensagens->setSortingEnabled(true);
    StatusBar->setText(QStringLiteral("Quantidade de registros filtrados: ") +
                       QString::number(m_linhas.size()));
    // Brings the memos in line with the new list; they are emptied when no row is current.
    mostraAtual();
}

void TformHistoricoMensagens::mostraAtual()
{
    const int linha = grdMensagens->currentRow();
    // Goes from the visible row to the entry through the index in column 0. No current row or a
    // missing cell gives -1, and the range check below also covers a signal that arrives while the
    // grid is being rebuilt.
    QTableWidgetItem *item = linha >= 0 ? grdMensagens->item(linha, 0) : nullptr;
    const int indice = item ? item->data(Qt::UserRole).toInt() : -1;
    const bool valido = indice >= 0 && indice < m_linhas.size();
    memMensagem->setPlainText(valido ? m_linhas.at(indice).mensagem : QString());
    memErro->setPlainText(valido ? m_linhas.at(indice).erro : QString());
}

// Acts on every row of the last filter run, not on the selected one. Edits made to the filter
// fields since then have no effect on which messages are changed.
void TformHistoricoMensagens::btnGravarClick()
{
    if (m_linhas.isEmpty()) {
        MostraMensagem(QStringLiteral("Nenhum registro filtrado!"), platform::MessageKind::Information);
        return;
    }
    if (cbxAlterarStatus->currentIndex() < 0) {
        MostraMensagem(QStringLiteral("Nenhum Status selecionado!"), platform::MessageKind::Information);
        cbxAlterarStatus->setFocus();
        return;
    }
    // One processed message in the list is enough to ask the extra question. Agreeing removes
    // nothing here: m_linhas is handed on whole to AlteraStatusMensagens.
    const bool temProcessado = std::any_of(m_linhas.cbegin(), m_linhas.cend(), [](const TLinhaHistorico &l) {
        return l.status == kMsgProcessado;
    });
    const int perguntaSimNao = platform::MbYesNo | platform::MbIconQuestion;
    if (temProcessado &&
        CaixaMensagem(
            QStringLiteral(
                "Foram encontrados registros filtrados com o status \"PROCESSADO\". Essas mensagens não "
                "podem ter seus status alterado. \n\nDeseja continuar ignorando esses registros?"),
            QString(), perguntaSimNao) != platform::AnswerYes)
        return;
    // Asked in every case, so a list with processed messages needs two confirmations; any answer
    // but yes leaves without writing.
    if (CaixaMensagem(
            QStringLiteral(
                "Tem certeza que deseja alterar o status dos registros filtrados?\nEssa operação não "
                "poderá ser desfeita!"),
            QString(), perguntaSimNao) != platform::AnswerYes)
        return;
    const TResultadoStatus r = AlteraStatusMensagens(m_conexao, m_linhas, cbxAlterarStatus->currentText(),
                                                     CodigoFuncionarioLogado, VersaoBuildAtual());
    // On failure the grid is left as it was, and the error text from the result is shown to the
    // user.
    if (!r.ok) {
        MostraMensagem(QStringLiteral("Não foi possível gravar os dados.\n\nMensagem original: ") + r.erro,
                       platform::MessageKind::Error);
        return;
    }
    MostraMensagem(QStringLiteral("Dados gravados com sucesso."), platform::MessageKind::Information);
    // Loads again with the filter fields as they now stand, so messages whose new status no longer
    // matches the chosen one drop out of the list.
    btnFiltrarClick();
}

void InstalaHistoricoMensagens()
{
    RegistraFormulario(QStringLiteral("TformHistoricoMensagens"), [](QWidget *dono) -> QWidget * {
        // Runs when the form is requested, not at registration, so ConexaoPrincipal has to be set
        // by then. The new dialog gets dono as its Qt parent, which deletes it along with itself.
        return new TformHistoricoMensagens(*ConexaoPrincipal, dono);
    });
}

} // namespace tavil::shared
