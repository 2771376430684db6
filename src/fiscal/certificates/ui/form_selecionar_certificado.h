#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QList>

#include "platform/pkcs11/token_pkcs11.h"

class QPushButton;
class QTableWidget;

namespace tavil::fiscal {

// The certificates a picker lists (default: the token of this machine).
using FonteCertificados = std::function<QList<platform::CertificadoNoToken>()>;

// The PKCS#11 module of this machine: PKCS11_MODULO of section [FISCAL] of the program folder's tavil.ini.
QString ModuloPKCS11DaMaquina();
// Every certificate of the machine's token; throws platform::ErroToken when the module cannot be loaded.
QList<platform::CertificadoNoToken> CertificadosDaMaquina();

// "Selecionar Certificado": the certificates of the token in a grid ("Num.Série" 220, "Razão Social" 250,
// "CNPJ" 120, "Validade" 80, "Certificadora" 150), one row per certificate (only those with a CNPJ when
// `somenteComCNPJ`), in the token's order; with none, one empty row. "OK" or a double click closes with
// OK, "Cancel" without a choice. A listing that fails leaves the grid empty and keeps its reason in Erro().
class TfrmSelecionarCertificado : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelecionarCertificado(FonteCertificados fonte = CertificadosDaMaquina,
                                       bool somenteComCNPJ = true, QWidget *parent = nullptr);

    QTableWidget *StringGrid1;
    QPushButton *btnOK, *btnCancel;

    // Column 0 of the current row (empty on the empty row).
    QString NumeroSerieEscolhido() const;
    const QString &Erro() const { return m_erro; }

private:
    QString m_erro;
};

// "Padrão Windows" of the settings windows (the store's own certificate dialog): every certificate of the
// token to pick from, the dialog titled `titulo` with the text `texto` over the list (none when empty). A
// pick cancelled, failed or on the empty row shows "Seleção de certificado cancelada." (after the
// failure's reason) and answers nullopt.
std::optional<QString> SelecionaCertificadoToken(QWidget *parent,
                                                 FonteCertificados fonte = CertificadosDaMaquina,
                                                 const QString &titulo = QString(),
                                                 const QString &texto = QString());

// "Padrão Tavil": the program's list of the token's certificates with a CNPJ; the chosen serial, or
// nullopt when cancelled or on the empty row (a failed listing is shown first).
std::optional<QString> SelecionaCertificadoTavil(QWidget *parent,
                                                 FonteCertificados fonte = CertificadosDaMaquina);

} // namespace tavil::fiscal
