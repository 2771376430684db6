/*
 * Lets the user gather service invoices for a deposit in a modal dialog, and registers this dialog
 * and the statement import one by name. m_notas holds the chosen invoices and the grid is only a
 * picture of it: adding or removing changes the vector first, then mostraNotas redraws. A caller
 * runs exec() and, once it is accepted, reads the list.
 */
#include "backoffice/finance/bankfiles/ui/deposit_invoices_form.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backoffice/finance/bankfiles/ui/statement_import_form.h"
#include "platform/core/message_hook.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/ui/form_registry.h"

namespace tavil::backoffice {

namespace {
void informa(const QString &texto)
{
    shared::MostraMensagem(texto, platform::MessageKind::Information);
}
} // namespace

TFormInformarNota::TFormInformarNota(QWidget *parent, platform::db::Connection *conexao)
    : QDialog(parent), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TFormInformarNota"));
    setWindowTitle(QStringLiteral("Notas Fiscais"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Informe a(s) notas relativa(s) ao depósito"), this));
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Número da Nota de Serviço:"), this));
    edtNumNota = new QLineEdit(this);
    edtNumNota->setObjectName(QStringLiteral("edtNumNota"));
    // The filter sees keys before the edit and the grid do, which lets eventFilter redirect Enter
    // and swallow Ctrl+Delete.
    edtNumNota->installEventFilter(this);
    linha->addWidget(edtNumNota, 1);
    btnAdicionar = new QPushButton(QStringLiteral("+"), this);
    btnAdicionar->setObjectName(QStringLiteral("btnAdicionar"));
    btnAdicionar->setToolTip(QStringLiteral("Adicionar nota"));
    btnRemover = new QPushButton(QStringLiteral("-"), this);
    btnRemover->setObjectName(QStringLiteral("btnRemover"));
    btnRemover->setToolTip(QStringLiteral("Remover nota"));
    for (QPushButton *b : {btnAdicionar, btnRemover}) {
        // Push buttons in a QDialog are auto-default, so Enter could press one of them; turning
        // this off leaves Enter to eventFilter.
        b->setAutoDefault(false);
        linha->addWidget(b);
    }
    l->addLayout(linha);
    DBGridNotas = new QTableWidget(0, 3, this);
    DBGridNotas->setObjectName(QStringLiteral("DBGridNotas"));
    DBGridNotas->setHorizontalHeaderLabels(
        {QStringLiteral("Nº Nota"), QStringLiteral("Data"), QStringLiteral("Cliente")});
    DBGridNotas->horizontalHeader()->setStretchLastSection(true);
    DBGridNotas->verticalHeader()->hide();
    DBGridNotas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridNotas->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridNotas->installEventFilter(this);
    l->addWidget(DBGridNotas, 1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    l->addWidget(btnOK, 0, Qt::AlignRight);
    connect(btnAdicionar, &QPushButton::clicked, this, [this] { btnAdicionarClick(); });
    connect(btnRemover, &QPushButton::clicked, this, [this] { btnRemoverClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    resize(520, 360);
}

platform::db::Connection &TFormInformarNota::conexao() const
{
    // Without an explicit connection the main one is used, looked up at each call. The registered
    // creator below passes none, so pickers opened by name take this path.
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

bool TFormInformarNota::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (watched == edtNumNota && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            btnAdicionar->setFocus(); // Enter moves on to "Adicionar nota"
            // Returning true consumes the key, so neither the edit nor the dialog's own Enter
            // handling sees it.
            return true;
        }
        // Ctrl+Delete is consumed in the grid, so rows leave through btnRemoverClick, which keeps
        // grid and vector in step.
        if (watched == DBGridNotas && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Redraws the whole grid from m_notas, so row i always shows m_notas[i]; btnRemoverClick relies on
// that match to turn a row into an index.
void TFormInformarNota::mostraNotas()
{
    DBGridNotas->setRowCount(int(m_notas.size()));
    for (int i = 0; i < int(m_notas.size()); ++i) {
        const TNotaServico &n = m_notas[size_t(i)];
        // The client name is cut to 60 characters for display only; m_notas keeps it whole.
        const QString textos[] = {QString::number(n.numero), n.data.toString(QStringLiteral("dd/MM/yyyy")),
                                  n.cliente.left(60)};
        for (int c = 0; c < 3; ++c)
            DBGridNotas->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
}

void TFormInformarNota::btnAdicionarClick()
{
    // Blank or space-only input is ignored without a message. The trimming serves this test only;
    // the search gets the text as typed.
    if (edtNumNota->text().trimmed().isEmpty())
        return;
    const std::optional<TNotaServico> nota = ProcuraNotaServico(conexao(), edtNumNota->text());
    if (iIDCliente > 0 && (nota ? nota->idCliente : 0) != iIDCliente) {
        informa(QStringLiteral(
            "A nota informada não é do mesmo clientes da(s) nota(s) já informadas. Verifique!"));
        edtNumNota->selectAll();
    }
    if (!nota) {
        informa(QStringLiteral("Nota não encontrada!"));
        // Selecting the text lets the next number typed replace the one that was not found.
        edtNumNota->selectAll();
        return;
    }
    m_notas.push_back(*nota);
    mostraNotas();
    iIDCliente = nota->idCliente;
    // Clearing and refocusing the edit readies it for another number, since Enter had moved the
    // focus to the button.
    edtNumNota->clear();
    edtNumNota->setFocus();
}

void TFormInformarNota::btnRemoverClick()
{
    const int linha = DBGridNotas->currentRow();
    // currentRow() is -1 when no cell is current, so a click with nothing chosen does nothing; the
    // upper bound protects the erase below.
    if (linha < 0 || linha >= int(m_notas.size()))
        return;
    m_notas.erase(m_notas.begin() + linha);
    mostraNotas();
}

void TFormInformarNota::btnOKClick()
{
    // An empty list keeps the dialog open, so a caller that gets Accepted through this button has
    // at least one note.
    if (m_notas.empty()) {
        informa(
            QStringLiteral("É obrigatório informar ao menos uma nota quando o lançamento é identificado."));
        edtNumNota->setFocus();
        return;
    }
    accept();
}

void InstalaFormulariosExtrato()
{
    shared::RegistraFormulario(QStringLiteral("TFormConciliacao_Importar"), [](QWidget *dono) -> QWidget * {
        return new TFormConciliacao_Importar(dono);
    });
    // The name must match the one passed to CriaFormulario in deposit_identification_actions.cpp,
    // and this registration must run before that call. The caller's widget becomes the dialog's
    // parent.
    shared::RegistraFormulario(QStringLiteral("TFormInformarNota"),
                               [](QWidget *dono) -> QWidget * { return new TFormInformarNota(dono); });
}

} // namespace tavil::backoffice
