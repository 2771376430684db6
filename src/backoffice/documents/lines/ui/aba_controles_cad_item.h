#pragma once

#include <utility>
#include <vector>

#include <QObject>

class QComboBox;
class QEvent;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace tavil::backoffice::items {

class TFormCadItem;
struct TComboVeiculo;

// The tab "Controles Especiais" of the line-item editor: the vehicle of a product controlled as one
// (chassis, engine, years, weights, colour and the coded lists) and the weapon of a sale line (kind,
// barrel serial, description), written to the line as typed.
class TAbaControlesCadItem : public QObject
{
public:
    TAbaControlesCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario);

    // The line's vehicle and weapon in the edits.
    void MostraControles();
    // The vehicle group for a product controlled as a vehicle ("1"), the weapon group on a sale line of a
    // weapon ("2").
    void MostraGrupos(bool venda, const QString &controle);
    // The vehicle's chassis and years; false when refused (the edit keeps the focus).
    bool KvDBEdit1Exit();
    bool KvDBEditAnoExit(QLineEdit *edit);

    QWidget *gbVeiculo = nullptr, *gbArmas = nullptr;
    QLineEdit *KvDBEdit1 = nullptr, *KvDBEdit4 = nullptr, *KvDBEdit5 = nullptr;
    QComboBox *ComboBoxIndicadorTipoArma = nullptr;
    QLineEdit *DBEditSerieCano = nullptr;
    QPlainTextEdit *DBMemoDescArma = nullptr;

protected:
    // The vehicle's chassis and years cannot be left with a wrong value.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TFormCadItem &m_editor;
    std::vector<std::pair<QComboBox *, const TComboVeiculo *>> m_combosVeiculo;

    void Monta(QWidget *aba, QFormLayout *formulario);
};

} // namespace tavil::backoffice::items
