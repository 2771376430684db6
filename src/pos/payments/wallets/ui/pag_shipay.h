#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QStringList>

#include "platform/core/currency.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;
class QFrame;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

namespace tavil::pos::shipay {

// "Shipay": one wallet payment of a sale. The register signs in with its keys, the store's enabled wallets
// are listed, "Gerar QRCode" (or Enter / a double click on a wallet) creates the order and shows its QR, and
// the order is asked for every 3.5 s until the wallet approves (OK), rejects or cancels it; after 25
// unanswered or pending queries the cashier decides. "Cancelar" cancels the order (after the question) and
// ends with Cancel. With OK, MeioPgto is the NFC-e payment code ("17" pix, else "18").
//
// Opened by name ("TFPagShipay") the caller sets the Qt properties and adds the sale's lines with
// adicionaProduto.
class TFPagShipay : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(double valor READ valorDouble WRITE setValorDouble)
    Q_PROPERTY(int idNFVenda MEMBER idNFVenda)
    Q_PROPERTY(int idCliente MEMBER idCliente)
    Q_PROPERTY(QString cliente MEMBER cliente)
    Q_PROPERTY(QString cpf MEMBER cpf)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString telefone MEMBER telefone)
    Q_PROPERTY(int idPDV MEMBER idPDV)
    Q_PROPERTY(QString NomeImpressora MEMBER NomeImpressora)
    Q_PROPERTY(QString Serial MEMBER Serial)
    Q_PROPERTY(bool ShipayEnviado MEMBER ShipayEnviado)
    Q_PROPERTY(bool TemArtificio MEMBER TemArtificio)
    Q_PROPERTY(QString idOrdem MEMBER idOrdem)
    Q_PROPERTY(QString qrCodeText MEMBER qrCodeText)
    Q_PROPERTY(QString statusOrder MEMBER statusOrder)
    Q_PROPERTY(QString MeioPgto READ MeioPgto)
public:
    explicit TFPagShipay(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    platform::Currency valor;
    int idNFVenda = 0;
    int idCliente = 0;
    QString cliente, cpf, email, telefone;
    int idPDV = 0;
    QString NomeImpressora;
    QString Serial;
    bool ShipayEnviado = false;
    bool TemArtificio = false;
    QString idOrdem, qrCodeText, statusOrder;
    QString MeioPgto() const;

    struct TProduto
    {
        int id_identificador = 0;
        QString qtde;  // "," decimals
        QString valor; // the line's amount, "," decimals
    };
    std::vector<TProduto> cdsprodutos;
    Q_INVOKABLE void adicionaProduto(int idIdentificador, const QString &qtde, const QString &valorLinha)
    {
        cdsprodutos.push_back({idIdentificador, qtde, valorLinha});
    }
    // The wallets offered (cdswallets).
    QStringList Carteiras() const { return m_carteiras; }

    // The printer of "Imprimir QR" (by default the report is printed on `NomeImpressora`).
    std::function<bool(const platform::report::Report &relatorio, const QString &impressora)> imprime;

    QLabel *lblSelecione;
    QTableWidget *grdWallets;
    QPushButton *btnGerar;
    QPushButton *btnCancelar;
    QPushButton *btnImprimir;
    QLabel *Imageqr;
    QLabel *imok;
    QFrame *PanelMSG;
    QLabel *LabelINF;
    QTimer *tmTimeConsulta;

    void GerarQRCode(bool imprimir);
    void tmTimeConsultaTimer();
    void btnCancelarClick();
    void btnImprimirClick();
    int qtdeConsulta() const { return FqtdeConsulta; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    double valorDouble() const { return valor.toDouble(); }
    void setValorDouble(double v) { valor = platform::Currency::fromDouble(v); }
    void mensagem(const QString &texto);
    void preencheCarteiras(const QString &resposta);
    void desenhaQr(const QString &texto, bool imprimir);
    void paraConsultas();
    bool confirmaSemRetorno();
    QString carteiraAtual() const;

    platform::db::Connection &m_conexao;
    QStringList m_carteiras;
    QString m_carteiraPedido;
    bool consultandoOrder = false;
    int FqtdeConsulta = 0;
    bool m_mostrado = false;
};

} // namespace tavil::pos::shipay
