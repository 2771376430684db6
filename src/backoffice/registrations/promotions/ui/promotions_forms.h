#pragma once

#include <memory>

#include <QDialog>

#include "backoffice/registrations/promotions/promotions_data.h"
#include "backoffice/registrations/promotions/scanntech.h"
#include "backoffice/registrations/promotions/scanntech_settings.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The promotions service's windows: the browse of the stored promotions ("Cadastro de promoções"), the
// import form that fetches and stores them, and the reports of sales made under promotions.
namespace tavil::backoffice {

class TFrmBrowsePromocoes : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmBrowsePromocoes(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QTableWidget *DBGridPrincipal;
    QTableWidget *DBGridItens;
    QPushButton *ImageButtonNovo;
    QPushButton *ImageButtonExcluir;

    void Carrega(const QDate &hoje = QDate::currentDate());
    void CarregaItens();
    // Deletes the selected promotion with its articles after asking; when not deleted, offers to reject it.
    void ImageButtonExcluirClick();
    void ImageButtonNovoClick();
    int PromocaoAtual() const;
    const std::vector<TLinhaPromocao> &Linhas() const { return m_linhas; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    platform::db::Connection &m_conexao;
    std::vector<TLinhaPromocao> m_linhas;
    QDate m_hoje;
};

class TfrmCadastroPromocoes : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TfrmCadastroPromocoes(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QLineEdit *edtURL, *edtUsuario, *edtSenha, *edtEmpresa, *edtLoja, *edtCaixa;
    QCheckBox *chkEnvioLote;
    QTableWidget *gridCabecalho;
    QTableWidget *gridItens;
    QPushButton *Button1; // "Busca ScannTech"

    void FormShow() override;
    void Button1Click();
    // "Gravar": stores the fetched promotions (refused before a fetch) and closes.
    void btngravarClick() override;
    void dsCabecalhoDataChange();
    // Options of the client (the CA bundle of the settings; tests point it at their stand-in).
    platform::net::HttpClientOptions opcoesHttp;

private:
    TConfigScannTech ConfigDigitada() const;
    platform::db::Connection &m_conexao;
    std::unique_ptr<TScannTech> aAppi;
};

class TfrmRelPromoScanntechVendas : public shared::TformRelPadraoPeriodoFast
{
    Q_OBJECT
public:
    explicit TfrmRelPromoScanntechVendas(QWidget *parent = nullptr,
                                         platform::db::Connection *conexao = nullptr,
                                         bool porCodigoBarras = false);
    QCheckBox *chkAgrupado;
    QLineEdit *edtCodigoBarras; // the bar-code report only
    void FormShow() override;
    void CarregaConsultas() override;
    const std::vector<TLinhaRelPromocao> &Linhas() const { return m_linhas; }

protected:
    bool m_porCodigoBarras;
    std::vector<TLinhaRelPromocao> m_linhas;
};

class TfrmRelPromoScanntechBarras : public TfrmRelPromoScanntechVendas
{
    Q_OBJECT
public:
    explicit TfrmRelPromoScanntechBarras(QWidget *parent = nullptr,
                                         platform::db::Connection *conexao = nullptr);
};

} // namespace tavil::backoffice
