#pragma once

#include <optional>
#include <vector>

#include <QWidget>

#include "shared/payments/acquirer/stone_vinculos.h"
#include "shared/payments/acquirer/stoneconnect_manager.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::shared::acquirer {

// The settings of the Stone POS integration: the order API's private key, the Stone Code, the integration
// kind, printing on the terminal and the links between tills and terminals; a test order and the closing
// by hand of an order left pending on the terminals.
class TfraConfigStone : public QWidget
{
    Q_OBJECT
public:
    explicit TfraConfigStone(platform::db::Connection &conexao, QWidget *parent = nullptr);

    // The links of this computer (see stone_vinculos.h).
    static std::optional<std::vector<TVinculoStone>> Select_Vinculos(platform::db::Connection &conexao);

    // Loads the four settings into the controls (the settings form calls it when the page is shown).
    void CarregaConfig();

    QGroupBox *gbIntegracao;
    QLabel *lblSecreteKey2_0;
    QLineEdit *edtSecreteKey2_0;
    QLabel *lblStone_Code2_0;
    QLineEdit *edtStone_Code2_0;
    QRadioButton *rbListaPedidos;
    QRadioButton *rbPgtoDireto;
    QPushButton *btnAjudaListaPedidos;
    QPushButton *btnAjudaPgtoDireto;
    QCheckBox *cbImpressaoPOS;
    QPushButton *BitBtnGravar2_0;
    QPushButton *BitBtnTestar2_0;
    QPushButton *BitBtnCanc2_0;
    QPushButton *btnAjudaVinculos;
    QRadioButton *rbEssaMaquina2_0;
    QRadioButton *rbOutraMaquina2_0;
    QLineEdit *edtMaquina2_0;
    QLineEdit *edtIdentPOS2_0;
    QLineEdit *edtSerialPOS2_0;
    QPushButton *bitbtnGravaPOS;
    QPushButton *bitbtnExcluiPOS;
    QTableWidget *DBGrid2;

public Q_SLOTS:
    void BitBtnGravar2_0Click();
    void BitBtnTestar2_0Click();
    void BitBtnCanc2_0Click();
    void bitbtnGravaPOSClick();
    void bitbtnExcluiPOSClick();
    void rbEssaMaquina2_0Click();
    void rbOutraMaquina2_0Click();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool PreencheuCampos(bool gravando);
    void CarregaVinculos();
    TStone2_0_TipoIntegracao TipoMarcado() const;
    static void Informa(const QString &texto);
    void Recusa(const QString &texto, QWidget *foco);

    platform::db::Connection &m_conexao;
    TStoneConnect_Manager Stone;
    QString sSecretKey2_0;
    QString sStoneCode2_0;
    std::vector<TVinculoStone> m_vinculos;
};

// Registers "TfraConfigStone" in the form registry (on the main connection).
void InstalaConfigStone();

} // namespace tavil::shared::acquirer
