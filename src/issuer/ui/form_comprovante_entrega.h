#pragma once

#include <functional>

#include <QByteArray>
#include <QDateTime>
#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::issuer {

// "Comprovante de Entrega": the delivery receipts of an authorised NF-e (list tab "Comprovantes de Entrega")
// and the send tab ("Enviar Comprovante de Entrega") that registers one with the receiver, the time, an
// optional point and the JPEG of the signed receipt (event 110130); "Cancelar Comprovante" sends 110131.
// The rules live in issuer/events/comprovante_entrega.h.
class TfmEventoComprovanteEntrega : public QDialog
{
    Q_OBJECT
public:
    TfmEventoComprovanteEntrega(platform::db::Connection &conexao, const QString &chave, int idRegistro,
                                QWidget *parent = nullptr);

    QTabWidget *pgcComprovante;
    QWidget *tsLista, *tsEnviar;
    QTableWidget *DBGridComprovantes;
    QPushButton *btnCancelarComprovante, *btnNovoComprovante;
    QLineEdit *edtDataConclusao, *edtHoraConclusao, *edtDocumento, *edtNome;
    QDoubleSpinBox *edtLatitude, *edtLongitude;
    QLabel *imgComprovante;
    QPushButton *btnProcessar;

    // The clock (tests fix it) and the image file dialog (answers the chosen file; empty: none).
    std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };
    std::function<QString()> EscolheImagem;

    int IdEmEdicao() const { return m_id; }
    void NovoComprovanteClick();
    void CancelarComprovanteClick();
    void ProcessarClick();
    void ImagemClick();
    void AbreLista();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void editaLinha(int linha);

    platform::db::Connection &m_conexao;
    QString m_chave;
    int m_idRegistro;
    int m_id = 0;
    QByteArray m_jpeg;
};

} // namespace tavil::issuer
