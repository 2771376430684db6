#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace tavil::shared {

// The date prompt: the caller sets the caption, the texts, the limits and whether a date is required,
// and shows it modally; mrOk means `Data()` holds an accepted date. Enter runs OK, Esc runs Cancel.
class TFInformaValor : public QDialog
{
    Q_OBJECT
public:
    explicit TFInformaValor(QWidget *parent = nullptr);

    QDateEdit *dtpData;
    QLabel *lblTexto;
    QLabel *lblInfo;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

    void setTitulo(const QString &titulo);
    void setTexto(const QString &texto);
    void setInformacao(const QString &informacao);
    QDate Data() const;
    void setData(const QDate &data);
    // Limits; a null date means no limit.
    QDate DataMinima() const { return FDataMinima; }
    void setDataMinima(const QDate &data) { FDataMinima = data; }
    QDate DataMaxima() const { return FDataMaxima; }
    void setDataMaxima(const QDate &data) { FDataMaxima = data; }
    bool Obriga_Informar() const { return FObriga_Informar; }
    void setObriga_Informar(bool obriga) { FObriga_Informar = obriga; }

    void btnOKClick();
    void btnCancelarClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    // Handles Enter and Esc for the whole form; true when the key was used.
    bool FormKeyDown(QKeyEvent *event);

    bool FObriga_Informar = false;
    QDate FDataMinima;
    QDate FDataMaxima;
};

} // namespace tavil::shared
