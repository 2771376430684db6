#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

class QLabel;
class QMenu;
class QAction;

namespace tavil::shared {

// The record-photo frame: the picture, the caption "Clique com o botão invertido" while there is none and
// a menu to capture a picture from a webcam, open a JPEG file or clear the picture. Pictures taken in are
// shrunk to wTamanhoMaximo pixels wide and kept as JPEG bytes (foto()).
class TFrFoto : public QWidget
{
    Q_OBJECT
public:
    explicit TFrFoto(QWidget *parent = nullptr);

    int icodigo = 0;
    quint16 wTamanhoMaximo = 320;
    bool bGravar = false;
    // The capture program (CAPTURA_FOTO of the installation settings; empty hides "Capturar foto
    // (Webcam)"): started without arguments, without a shell, and waited on; it leaves "temp_captura.bmp"
    // in the per-user folder (the local settings' folder by default).
    QString programaCaptura;
    QString pastaUsuario;

    QLabel *ImageIcone = nullptr;
    QLabel *LabelFoto = nullptr;
    QMenu *menu = nullptr;
    QAction *Capturarfoto = nullptr, *ProcurarFoto = nullptr, *Limparfoto = nullptr;

    // Shows the stored picture (empty: none). A picture that is not a JPEG raises "Error Message".
    void Carregafoto(const QByteArray &streamImagem);
    const QByteArray &foto() const { return m_foto; }
    bool temFoto() const { return !m_foto.isEmpty(); }

    // The menu's handlers; `arquivo` empty asks for the file.
    void ProcurarFotoClick(const QString &arquivo = QString());
    void CapturarfotoClick();
    void LimparfotoClick();

protected:
    // A click on the picture pops the menu up just below it.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostra(const QByteArray &jpeg);
    void atualizaMenu();

    QByteArray m_foto;
};

} // namespace tavil::shared
