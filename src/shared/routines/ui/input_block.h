#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// While a document is being written, its window takes no keys, clicks, wheel or touches: a repaint of the
// wait popup lets queued events through, and a click on a grid in the middle of a save would move the
// cursor the writer walks. Other windows (a message box the save shows) are not touched.
namespace tavil::shared {

class TBloqueioEntrada : public QObject
{
public:
    explicit TBloqueioEntrada(QWidget &janela);
    ~TBloqueioEntrada() override;
    TBloqueioEntrada(const TBloqueioEntrada &) = delete;
    TBloqueioEntrada &operator=(const TBloqueioEntrada &) = delete;

    // How many input events were refused so far.
    int Recusados() const { return m_recusados; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QPointer<QWidget> m_janela;
    int m_recusados = 0;
};

} // namespace tavil::shared
