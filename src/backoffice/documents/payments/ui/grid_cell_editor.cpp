/*
 * Lays a temporary editor over the current cell of a read-only grid and passes what was typed to a
 * rule supplied by the owner. A key press or double click runs abre, which checks the column and
 * the authorisation before it creates the editor; a key filter on that editor then leads to
 * confirma or cancela. A non-null m_editor means a cell is being edited, and m_campoEditado and
 * m_colunaEditada remember which one while the rule runs. The authorisation lasts from one
 * successful request until the focus leaves the grid.
 */
#include "backoffice/documents/payments/ui/grid_cell_editor.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/supervisor_dialogs.h"

namespace tavil::backoffice::payments {

namespace {

// Enter and Escape in the cell's editor.
class TeclasEditor : public QObject
{
public:
    TeclasEditor(TEditorCelulas *dono, QObject *pai) : QObject(pai), m_dono(dono) {}

protected:
    // Returning true swallows the key, so Enter does not travel on to the dialog and press its
    // default button, and Escape closes the cell rather than the dialog.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            m_dono->confirma();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            m_dono->cancela();
            return true;
        }
        return false;
    }

private:
    TEditorCelulas *m_dono;
};

} // namespace

// With no employee logged in the first condition already answers true and no password is
// requested.
bool SenhaSupervisorDoLogado()
{
    return shared::CodigoFuncionarioLogado <= 0 ||
           shared::SolicitaSenhaSupervisor(QString::number(shared::CodigoFuncionarioLogado), true, true);
}

TEditorCelulas::TEditorCelulas(platform::ui::DBGrid *grade, const QStringList &campos, Regra regra)
    : QObject(grade), m_grade(grade), m_campos(campos), m_regra(std::move(regra))
{
    grade->onKeyDown = [this](QKeyEvent *e) {
        const int tecla = e->key();
        // Insert and Ctrl+Delete count as used without doing anything; a plain Delete falls
        // through to the final false. The opening keys return abre's own answer, so they count as
        // used only when an editor opened.
        if (tecla == Qt::Key_Insert || (tecla == Qt::Key_Delete && (e->modifiers() & Qt::ControlModifier)))
            return true;
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_F2)
            return abre();
        return false;
    };
    connect(grade, &platform::ui::DBGrid::dblClick, this, [this] { abre(); });
    // Leaving the grid (not for its own editor) asks again at the next entry.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        // A null `agora`, as when the whole application loses the focus, keeps the authorisation.
        if (agora && agora != m_grade && agora != m_editor && !m_grade->isAncestorOf(agora))
            m_autorizado = false;
    });
}

// There is one list column per grid: a second call replaces the first. It need not be among
// m_campos, because abre tests for the list column separately.
void TEditorCelulas::listaPara(const QString &campo, std::function<QVector<Opcao>()> opcoes,
                               std::function<void(int)> escolhe)
{
    m_campoLista = campo;
    m_opcoes = std::move(opcoes);
    m_escolhe = std::move(escolhe);
}

QString TEditorCelulas::campoAtual() const
{
    const platform::dataset::Field *f = m_grade->columnField(m_grade->currentIndex().column());
    return f ? f->fieldName() : QString();
}

bool TEditorCelulas::abre()
{
    // An editor still open is dropped without running its rule, even when the checks below then
    // refuse the new cell.
    cancela();
    const QModelIndex indice = m_grade->currentIndex();
    const QString campo = campoAtual();
    if (!indice.isValid() || campo.isEmpty() || (habilitado && !habilitado()) || !m_grade->isEnabled())
        return false;
    if (somenteLeitura && somenteLeitura(campo))
        return false;
    const bool lista = !m_campoLista.isEmpty() && campo.compare(m_campoLista, Qt::CaseInsensitive) == 0;
    if (!lista && !m_campos.contains(campo, Qt::CaseInsensitive))
        return false;
    // Asked after the column checks, so no password is requested for a cell that could not open
    // anyway.
    if (autoriza && !m_autorizado) {
        if (!autoriza()) {
            if (recusado)
                recusado();
            return false;
        }
        // Set only once autoriza has returned: a password dialog that takes the focus makes the
        // focusChanged handler clear this flag.
        m_autorizado = true;
    }
    m_campoEditado = campo;
    m_colunaEditada = indice.column();
    const QString atual = indice.data(Qt::DisplayRole).toString();
    if (lista) {
        auto *combo = new QComboBox(m_grade->viewport());
        combo->addItem(QString(), 0);
        for (const Opcao &o : m_opcoes())
            combo->addItem(o.texto, o.id);
        // findText gives -1 for a text not in the list, and max turns that into 0, the blank entry
        // with id 0.
        combo->setCurrentIndex(std::max(0, combo->findText(atual)));
        m_editor = combo;
    } else {
        auto *linha = new QLineEdit(atual, m_grade->viewport());
        linha->selectAll();
        m_editor = linha;
    }
    m_editor->setObjectName(QStringLiteral("EditorCelula"));
    // The filter is a child of the editor and is destroyed with it.
    m_editor->installEventFilter(new TeclasEditor(this, m_editor));
    m_editor->setGeometry(m_grade->visualRect(indice));
    m_editor->show();
    m_editor->setFocus();
    return true;
}

// The value is read before cancela, which clears m_editor, and the rule runs after it, so the rule
// finds no editor open. A refused text leaves the cursor where it is; a list choice counts as
// accepted.
bool TEditorCelulas::confirma()
{
    if (!m_editor)
        return false;
    bool aceito = true;
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data())) {
        const int id = combo->currentData().toInt();
        cancela();
        if (m_escolhe)
            m_escolhe(id);
    } else {
        const QString texto = static_cast<QLineEdit *>(m_editor.data())->text();
        cancela();
        aceito = m_regra(m_campoEditado, texto);
    }
    if (aceito)
        avanca();
    return aceito;
}

void TEditorCelulas::cancela()
{
    if (!m_editor)
        return;
    QWidget *e = m_editor;
    m_editor = nullptr;
    e->hide();
    // The call can come from the editor's own key filter, so deleting at once would destroy the
    // object whose event is still being handled.
    e->deleteLater();
    m_grade->setFocus();
}

void TEditorCelulas::avanca()
{
    // The rule may have moved the cursor (back to the first instalment, for one): the grid follows it.
    // (rewriting the row puts the grid back on its first column: the column typed into is the one left)
    QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid())
        return;
    if (m_colunaEditada >= 0)
        atual = atual.sibling(atual.row(), m_colunaEditada);
    const int colunas = m_grade->model()->columnCount();
    const int linhas = m_grade->model()->rowCount();
    // With 4 columns and 3 rows, row 0 column 3 leads to row 1 column 0, while row 2 column 3 has
    // no successor and runs aposUltimaCelula when one is set.
    if (atual.column() + 1 < colunas)
        m_grade->setCurrentIndex(atual.sibling(atual.row(), atual.column() + 1));
    else if (atual.row() + 1 < linhas)
        m_grade->setCurrentIndex(m_grade->model()->index(atual.row() + 1, 0));
    else if (aposUltimaCelula)
        aposUltimaCelula();
}

} // namespace tavil::backoffice::payments
