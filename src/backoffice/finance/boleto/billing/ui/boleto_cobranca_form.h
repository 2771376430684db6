#pragma once

#include <functional>

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavil::platform::dataset {
class ClientDataSet;
}
namespace tavil::platform::db {
class Connection;
}

// "Boleto de cobrança bancária": the boletos of the receivables chosen in the receivables browse, with one
// wallet (the form's Tag): the current receivable, all from it on, or the marked ones. Wallets that register
// by API (Sicredi, Sicoob) have their boletos registered before the boleto document form opens.
namespace tavil::backoffice {

class TFormBoletoDeCobranca : public QDialog
{
    Q_OBJECT
public:
    enum class TModoEmissao { Atual, Todos, Marcadas };

    explicit TFormBoletoDeCobranca(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    // The wallet (ID_CTA_CART) and the browse's receivables; also read from the properties "Tag" and
    // "conjuntoReceber" the main window sets.
    int Tag = 0;
    platform::dataset::ClientDataSet *CDSContasReceber = nullptr;

    // Shows the boleto document form with its composed boletos (replaceable: tests).
    std::function<void(QDialog &formBoleto)> mostraFormBoleto;
    // Prepares a registration at the bank (replaceable: tests reach the banks' stand-in).
    std::function<void(class TBoletoWS &)> configuraWS;

    bool CarregaBoletoConta(bool padroesCarteira);
    void BitBtnImprimirClick(TModoEmissao modo);
    // The PDF of the current receivable's stored boleto; empty without one.
    QStringList GerarPDFBoleto(platform::dataset::ClientDataSet &contas);

    QLabel *lblBanco, *lblNumeroBanco, *lblVencimento, *lblCedente, *lblDocumento, *lblDataProcessamento,
        *lblValor, *lblSacado, *lblCnpj, *lblEndereco, *lblCep, *lblCidade, *lblUf;
    QLineEdit *EditLocalPagamento, *EditEspecie, *EditAceite;
    QLineEdit *EditInst[5];
    QPushButton *BitBtnAnterior, *BitBtnProxima, *BitBtnImprimir, *BitBtnImprimirTodos, *BitBtnMarcadas,
        *btnEnviar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abre();
    void linhasInstrucao();
    void move(bool proxima);
    bool compoe(TModoEmissao modo, QDialog &form, bool registra);
    void emitirTodosClick(bool desabilita);
    struct Conta;
    Conta contaAtual() const;

    platform::db::Connection &m_conexao;
    int m_idCliente = 0;
    QString m_carregadas[3];
    bool m_bloqueada = false;
    bool m_aberto = false;
};

void InstalaFormularioBoletoCobranca();

} // namespace tavil::backoffice
