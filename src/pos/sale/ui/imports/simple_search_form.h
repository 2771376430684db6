#pragma once

#include <QList>
#include <QSize>
#include <QStringList>

#include "shared/routines/ui/padrao_cfe.h"

class QLineEdit;
class QTableWidget;

namespace tavil::pos {

// The import windows of one number field and one result grid: Enter in the field searches (nothing found:
// the window's message, the field emptied and focused), Enter in the grid imports, Ctrl+Delete there is
// ignored, F2 starts a new search and F3 imports; Esc and "ESC - Sair" close.
class TFormPesquisaImportacao : public shared::TFormPadraoCFe
{
public:
    struct TDesenho
    {
        QString nome, titulo, rotuloNumero, rotuloResultado, nomeGrade, dicasResultado, nadaEncontrado;
        QStringList titulos;
        QList<int> larguras;
        QSize tamanho;
    };

    QLineEdit *edtNumero = nullptr;

    virtual bool Pesquisa() = 0; // false when nothing was found
    virtual void btnOkClick() = 0;

protected:
    TFormPesquisaImportacao(const TDesenho &desenho, QWidget *parent);
    QTableWidget *grade() const { return m_grade; }
    virtual void limpaResultado() = 0;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    QTableWidget *m_grade = nullptr;
    QString m_nadaEncontrado;
};

} // namespace tavil::pos
