#pragma once

#include <QObject>

class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace tavil::platform::dataset {
class ClientDataSet;
}

namespace tavil::backoffice::items {

class TFormCadItem;

// The tab "Desoneração" of the line-item editor: the ICMS relieved on the line and the reason of the relief.
class TAbaDesoneracaoCadItem : public QObject
{
public:
    TAbaDesoneracaoCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario);

    // The reasons (TB_MOTIVO_DESO_SIS, an empty first entry).
    void PreencheMotivos();
    // The line's reason in the list (none: the empty entry).
    void MostraMotivo(const platform::dataset::ClientDataSet &linha);
    // The reason chosen (0: none).
    int MotivoEscolhido() const;

    QLineEdit *dbedtVLR_ICM_DESO = nullptr;
    QComboBox *dblID_MOTIVO_DESO = nullptr;

private:
    TFormCadItem &m_editor;
};

} // namespace tavil::backoffice::items
