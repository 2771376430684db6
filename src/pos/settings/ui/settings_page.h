#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "pos/settings/settings_keys.h"
#include "pos/settings/settings_store.h"

class QDialog;
class QSpinBox;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// What a page of the settings window reaches: the database, the station's files, the values the window
// loaded (and keeps up to date after an immediate save) and the sale screen's fields.
struct TContextoPagina
{
    platform::db::Connection &conexao;
    const TArquivosConfiguracao &arquivos;
    TValoresConfiguracao &valores;
    TCamposTelaVenda &campos;
};

// One page of the settings window built as its own widget: it puts the loaded values into its controls
// and takes them back for the checks and the save. The window saves the rows of the page's name.
class TPaginaConfiguracao : public QWidget
{
public:
    TPaginaConfiguracao(const TContextoPagina &contexto, const char *nome, QWidget *parent = nullptr);

    // The page's name ("PANELGAVETA").
    const QString &Nome() const { return m_nome; }
    // The controls from the values.
    virtual void Carrega(const TValoresConfiguracao &valores) = 0;
    // The values from the controls (only the page's own rows).
    virtual void Grava(TValoresConfiguracao &valores) = 0;
    // The values the save's checks see (the page may show what it does not store, as a series).
    virtual void ValoresVerificacao(TValoresConfiguracao &) const {}
    // After the checks passed and before the save: work the page does first (false: nothing is saved).
    virtual bool AntesDeGravar(TValoresConfiguracao &) { return true; }
    // Called after a save wrote every page.
    virtual void AposGravar() {}

    // Shows a dialog of the page modally and answers its result (replaceable in tests).
    std::function<int(QDialog &)> exibeDialogo;

    // Whether a row belongs to this page (what the window's save writes for it).
    virtual bool Grava(const TChaveConfiguracao &chave) const
    {
        return QString::fromLatin1(chave.pagina) == m_nome;
    }

protected:
    // Writes this page's rows at once (a test that stores the page first), only those of `ids` when given;
    // false after showing why.
    bool GravaAgora(const QStringList &ids = {});

    TContextoPagina m_contexto;

private:
    QString m_nome;
};

// A control named for the tests and the focus rules.
template <class T> T *Nomeado(T *controle, const char *nome)
{
    controle->setObjectName(QString::fromLatin1(nome));
    return controle;
}

// A read-only grid of whole rows, one chosen at a time, with the captions given; Ctrl+Delete does nothing.
QTableWidget *CriaGrade(const char *nome, const QStringList &titulos);
// Puts a row's texts into a grid row (created when missing).
void MostraLinhaGrade(QTableWidget *grade, int linha, const QStringList &textos);

// A narrow spin edit of the range given.
QSpinBox *CaixaNumero(const char *nome, int minimo, int maximo);

} // namespace tavil::pos
