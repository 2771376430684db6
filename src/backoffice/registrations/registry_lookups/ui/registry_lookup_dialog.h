#pragma once

#include <QLineEdit>
#include <QMap>

#include "backoffice/registrations/registry_lookups/registry_lookup_run.h"
#include "shared/routines/ui/padrao_form_geral.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tavil::backoffice {

// "Consulta Cadastro": looks a CNPJ or CPF up in the checked sources and, on "Aplicar", hands the answer as
// shown back in retDados. The caller sets ufCliente, then cnpjCpf, runs it and reads retDados on OK.
class TfrmConsultaCadastro : public shared::TFPadraoFormGeral
{
    Q_OBJECT
public:
    explicit TfrmConsultaCadastro(platform::db::Connection &conexao, QWidget *parent = nullptr);

    void setUfCliente(const QString &uf);
    void setCnpjCpf(const QString &documento);
    const QString &cnpjCpf() const { return m_cnpjCpf; }

    TDadosConsulta retDados;
    TConfig config;
    bool configDefinida = false; // tests give the configuration; otherwise read when shown
    TFabricaConsulta fabrica;    // empty: the factory

    QLineEdit *edtCnpjCpf;
    QComboBox *dblUFs;
    QLabel *lblUFs;
    QListWidget *clbFontes;
    QPushButton *btnConsultar;
    QLabel *lblFonte;
    QMap<QString, QLineEdit *> campos; // result fields by caption

    void FormShow() override;
    void btngravarClick() override;
    void btnConsultarClick();
    void clbFontesClickCheck();

private:
    void exibeDados(const TDadosConsulta &dados);
    QStringList fontesMarcadas() const;

    platform::db::Connection &m_conexao;
    QString m_cnpjCpf;
    QString m_ufCliente;
};

} // namespace tavil::backoffice
