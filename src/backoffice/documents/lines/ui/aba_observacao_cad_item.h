#pragma once

#include <QObject>

class QEvent;
class QFormLayout;
class QPlainTextEdit;
class QWidget;

namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::backoffice::items {

class TFormCadItem;

// The tab "Obs." of the line-item editor: the line's observation (to 500 characters), where F2 appends the
// product's complementary description, F3 its observation, F4 copies the observation to the invoice's
// complementary information, and Ctrl+Enter goes back to the quantity.
class TAbaObservacaoCadItem : public QObject
{
public:
    TAbaObservacaoCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario);

    // The line's observation in the edit.
    void MostraObservacao(const platform::dataset::ClientDataSet &linha);
    // F2/F3/F4 of the observation: the product's complementary description or observation appended
    // (to 500 characters), or the observation copied to the invoice's complementary information.
    void dbredtItemObservKeyDown(int key);

    QPlainTextEdit *dbredtItemObserv = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TFormCadItem &m_editor;
};

} // namespace tavil::backoffice::items
