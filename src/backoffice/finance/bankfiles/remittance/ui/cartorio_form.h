#pragma once

#include <functional>

#include "backoffice/finance/bankfiles/remittance/cartorio.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tavil::backoffice {

// "Gerar arquivos para Cartório Expresso": the receivables marked for protest ("Remessa": count, list and
// the file), the notary's results of a period ("Retorno") and the presenter settings ("Configurações").
class TFormCartorioArquivos : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TFormCartorioArquivos(QWidget *parent = nullptr, platform::db::Connection *conexao = nullptr);

    QTabWidget *PageControl;
    QLabel *labelQuantidadeCartorio;
    QPushButton *btnListarBoletos;
    QPushButton *btnGerarArquivo;
    QPushButton *btnAbrirLocalArquivo;
    QTableWidget *DBGridRemessa;
    QLabel *labelArquivoSalvo;
    QLabel *labelCaminhoArquivo;
    QDateEdit *dtpInicial;
    QDateEdit *dtpFinal;
    QPushButton *btnListar;
    QTableWidget *dbGridRetorno;
    QComboBox *cbConta;
    QLineEdit *edtAgencia;
    QLineEdit *edtCedente;
    QLineEdit *edtApresentante;
    QPushButton *btnSalvaConta;

    // The server's date of a generation (tests); null: the database server's.
    std::function<QDate()> DataServidor;

    void FormShow() override;
    void btnListarBoletosClick();
    void btnGerarArquivoClick();
    void btnAbrirLocalArquivoClick();
    void btnListarClick();
    void btnSalvaContaClick();

private:
    void atualizaQuantidade();
    void carregaConfiguracoes();
    void contaEscolhida();

    platform::db::Connection &m_conexao;
    std::vector<bankfiles::TContaCartorio> m_contas;
    QString m_caminho;
};

void InstalaFormularioCartorio();

} // namespace tavil::backoffice
