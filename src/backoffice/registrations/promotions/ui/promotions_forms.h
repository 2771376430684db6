#pragma once

#include <memory>

#include <QDialog>

#include "backoffice/registrations/promotions/promotions_data.h"
#include "backoffice/registrations/promotions/scanntech.h"
#include "backoffice/registrations/promotions/scanntech_settings.h"
#include "shared/routines/browse/ui/padrao_browse.h"
#include "shared/routines/reports/ui/rel_padrao_periodo_fast.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

// The promotions service's windows: the browse of the stored promotions ("Cadastro de promoções"), the
// import form that fetches and stores them, and the reports of sales made under promotions.
namespace tavil::backoffice {

// On the browse base: the list of CDSCADASTRO (TB_PROMOCOES, key ID) with the state of each promotion
// on the day given to Carrega, the articles of the selected one below it and the "Relatórios" menu. It
// opens no editing form: "Novo" opens the import form, "Alterar" is hidden.
class TFrmBrowsePromocoes : public shared::TFormPadraoBrowse
{
    Q_OBJECT
public:
    explicit TFrmBrowsePromocoes(platform::db::Connection &conexao, QWidget *parent = nullptr);

    QTableWidget *DBGridItens;
    QMenu *MenuRelatorios;
    QAction *RelatorioVendas, *RelatorioBarras;

    // Reads the list again with the states on `hoje` and goes to its first row.
    void Carrega(const QDate &hoje = QDate::currentDate());
    void CarregaItens();
    // Deletes the selected promotion with its articles after asking; when not deleted, offers to reject it.
    void ImageButtonExcluirClick() override;
    void ImageButtonNovoClick() override;
    void ImageButtonAlterarClick() override {}
    void DBGridPrincipalDblClick() override {}
    void DBGridPrincipalDrawColumnCell(platform::ui::GridCell &celula) override;
    void DSCADASTRODataChange() override;
    void FormShow() override;
    // The id of the current row; 0 when the list is empty.
    int PromocaoAtual() const;

private:
    void completaTextos();

    platform::db::Connection &m_conexao;
    QDate m_hoje;
    int m_itensDe = -1; // the promotion whose articles are shown
    bool m_completando = false;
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
