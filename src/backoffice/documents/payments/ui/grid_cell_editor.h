#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QComboBox;
class QLineEdit;
class QWidget;

namespace tavil::platform::ui {
class DBGrid;
}

// Typing into a cell of an instalment grid (the grids themselves are read-only): Enter, F2 or a double
// click on a column that takes typing opens a line editor over the cell (a list for the bearer); Enter in it
// hands the text to the column's rule and goes on to the next cell, Escape leaves the cell as it was.
// Insert and Ctrl+Delete are refused: instalments are neither added nor removed by hand.
namespace tavil::backoffice::payments {

// The supervisor's password for the logged-in employee (true when nobody is logged in to ask for).
bool SenhaSupervisorDoLogado();

class TEditorCelulas : public QObject
{
    Q_OBJECT
public:
    // `regra` gets the field name and the text typed; false when it refused (it showed why).
    using Regra = std::function<bool(const QString &campo, const QString &texto)>;
    struct Opcao
    {
        int id = 0;
        QString texto;
    };

    TEditorCelulas(platform::ui::DBGrid *grade, const QStringList &campos, Regra regra);

    // The column `campo` is chosen from a list (read when the editor opens); `escolhe` gets the id.
    void listaPara(const QString &campo, std::function<QVector<Opcao>()> opcoes,
                   std::function<void(int id)> escolhe);
    // Whether the grid takes typing at all (false: nothing opens).
    std::function<bool()> habilitado;
    // A column that takes no typing for now (true: nothing opens on it).
    std::function<bool(const QString &campo)> somenteLeitura;
    // Asked once each time the focus comes into the grid before the first cell opens (the supervisor's
    // password); false: nothing opens and `recusado` runs.
    std::function<bool()> autoriza;
    std::function<void()> recusado;
    // Run when a cell confirmed on the last column of the last row leaves no cell to go on to (nothing: the
    // cursor stays).
    std::function<void()> aposUltimaCelula;

    // Opens the editor on the current cell; false when its column takes no typing.
    bool abre();
    // Hands the editor's text (or the list's choice) to the rule and closes the editor.
    bool confirma();
    void cancela();
    QWidget *editor() const { return m_editor; }

private:
    QString campoAtual() const;
    void avanca();

    platform::ui::DBGrid *m_grade;
    QStringList m_campos;
    Regra m_regra;
    QString m_campoLista;
    std::function<QVector<Opcao>()> m_opcoes;
    std::function<void(int)> m_escolhe;
    QPointer<QWidget> m_editor;
    QString m_campoEditado;
    int m_colunaEditada = -1;
    bool m_autorizado = false;
};

} // namespace tavil::backoffice::payments
