#pragma once

#include <functional>

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The windows of the three printed billing documents of a receivable: the payment booklet, the trade bill
// and the promissory note. Each reads from the receivable `id_ctarec`, builds its report and shows it in the
// preview (replaceable: tests).
namespace tavil::backoffice {

class TFormDocumentoCobranca : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int id_ctarec MEMBER id_ctarec)
public:
    TFormDocumentoCobranca(QWidget *parent, platform::db::Connection *conexao);
    int id_ctarec = 0;
    std::function<void(platform::report::Report &)> mostraVisualizacao;

protected:
    platform::db::Connection &conexao() const { return m_conexao; }
    QCheckBox *caixa(const char *nome, const QString &texto, bool marcada);
    QPushButton *botao(const char *nome, const QString &texto);
    platform::db::Connection &m_conexao;
};

// "Carnê de pagamento".
class TFormCarneFast : public TFormDocumentoCobranca
{
    Q_OBJECT
    Q_PROPERTY(bool VerificaConfig MEMBER VerificaConfig)
public:
    explicit TFormCarneFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    bool VerificaConfig = false;
    // The PIX account among several of a bank account (empty: cancelled); the key picker by default.
    std::function<QString(int idConta)> escolheContaPix;

    QCheckBox *CheckBoxTodasParcelas, *CheckBoxParcelasPendentes, *CheckBoxCapa, *CheckBoxContraCapa,
        *CheckBoxCodigoBarras;
    QLineEdit *EditObs[4];
    QLineEdit *edCaminhoPDF;
    QPushButton *btnVisualizar, *btnCancelar;

    void btnVisualizarClick();
    QString ultimoPdf() const { return m_pdf; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_rotulo = QStringLiteral("01/01");
    QString m_pdf;
};

// "Duplicata".
class TFormDuplicataFast : public TFormDocumentoCobranca
{
    Q_OBJECT
public:
    explicit TFormDuplicataFast(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QLineEdit *EditDesconto, *EditCondicoes, *EditAte, *EditPracaPagto;
    QPlainTextEdit *mmFrase;
    QCheckBox *CheckBoxEnderecoCobranca, *chbxDataEmissao, *CheckBoxTodasParcelas, *CheckBoxParcelasPendentes;
    QPushButton *btnImprimir, *btnCancelar;
    // The picture of the bill with the chosen receivable's data laid over it.
    QLabel *lblLogo, *lblEmitente, *lblEmitenteEndereco, *lblEmitenteCep, *lblEmitenteFone, *lblEmitenteCnpj,
        *lblEmitenteIe, *lblSacado, *lblEndereco, *lblMunicipio, *lblCpfCnpj, *lblEstado, *lblCep, *lblRgIe,
        *lblValorFatura, *lblNumeroFatura, *lblValor, *lblNumeroOrdem, *lblVencimento, *lblExtenso;
    void btnImprimirClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void PreenchePrevia();
    void AtualizaEnderecos();
    static constexpr int kTamanhoFrase = 220;
    int m_idCliente = 0;
};

// "Nota Promissória".
class TFormNotaPromissoria : public TFormDocumentoCobranca
{
    Q_OBJECT
public:
    explicit TFormNotaPromissoria(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);
    QCheckBox *CheckBoxTodasParcelas, *CheckBoxParcelasPendentes;
    QPushButton *btnImprimir, *btnCancelar;
    // Loads the notes and shows the report; false (after "Não há dados para exibir.") when there is none.
    bool Imprime();
};

} // namespace tavil::backoffice
