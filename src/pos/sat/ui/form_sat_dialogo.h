#pragma once

#include <functional>

#include "shared/routines/ui/padrao_cfe.h"

class QLineEdit;

namespace tavil::pos::sat {

// What the SAT set-up dialogs share: the close label and Esc run btnSair; a device call runs under the
// wait window with its text and a raised component or station error is shown; the controls are made by
// small helpers; another set-up dialog is run modally through ExecutaDialogo.
class TFormSatDialogo : public shared::TFormPadraoCFe
{
public:
    using shared::TFormPadraoCFe::TFormPadraoCFe;

    // Runs a dialog opened from another (modally unless replaced: the tests answer it in place).
    static inline std::function<void(QDialog &)> ExecutaDialogo;
    static void AbreDialogo(QDialog &dialogo);

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void lbFecharClick() override;
    // False when the call raised (the error already shown; the wait window closed either way).
    static bool ChamaSat(const QString &sAguarde, const std::function<void()> &chamada);

    static QLabel *Rotulo(QWidget *pai, const QString &texto, int x, int y, int largura, int altura = 22);
    static QLineEdit *Campo(QWidget *pai, const char *nome, int x, int y, int largura = 250);
    // A field of an activation or emergency code (up to 32 characters, echoed as a password).
    static QLineEdit *CampoCodigo(QWidget *pai, const char *nome, int x, int y, int largura = 250);
    static QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto, int x, int y,
                              int largura);
    // The station file's SAT key (the file TSat reads); writing reports false when the file cannot be
    // written.
    static QString LeSat(const QString &chave);
    static bool GravaSat(const QString &chave, const QString &valor);
    static QString ArquivoEstacao();
};

// The lines of a memo written to a file with CRLF (no half-written file); false when it could not be
// written (the message shown).
bool GravaLinhasTexto(const QString &arquivo, const QString &texto);

} // namespace tavil::pos::sat
