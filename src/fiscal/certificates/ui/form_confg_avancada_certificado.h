#pragma once

#include <memory>

#include <QDialog>

#include "fiscal/certificates/certificado_config.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::fiscal {

class TConfiguracoes;
struct TConfiguracoesNFe;

// "Configurações Avançadas": where the certificate of a module comes from (the token or a PFX file with
// its password), whether it is shared by every module, and the libraries of the web-service layer. The
// library lists follow the layer's presets (a preset sets its three libraries; a single change may make
// it libCustom). "&OK" checks and writes through GravaConfigCertificado; "&Cancelar" writes nothing.
class TFormConfgAvancadaCertificado : public QDialog
{
    Q_OBJECT
public:
    // `windowsCert`: the token certificate's serial chosen on the settings form; `modulo`: the key prefix.
    TFormConfgAvancadaCertificado(platform::db::Connection &conexao, const QString &windowsCert,
                                  const QString &modulo, QWidget *parent = nullptr);
    ~TFormConfgAvancadaCertificado() override;

    // Writes the certificate part with the dialog's values and `windowsCert` (without showing it); false
    // when the write failed.
    bool SaveCertInfo(const QString &windowsCert);
    // The values the controls hold.
    TConfigCertificado Valores() const;

    QComboBox *cbxLocalCertificado;
    QLineEdit *edtCaminho, *edtSenha;
    QPushButton *btnCaminhoCert;
    QLabel *lblRepWindows;
    QComboBox *cbSSLLib, *cbCryptLib, *cbHttpLib, *cbXmlSignLib, *cbSSLType;
    QSpinBox *seTimeOut;
    QCheckBox *chkDefaultLib, *chkCompartilhaCertificado;
    QPushButton *btnOK, *btnCancelar;

    void btnOKClick();
    // Takes a chosen PFX path (refused above 100 characters).
    void EscolheCaminho(const QString &caminho);

private:
    void atualiza();
    void aplica(QComboBox *lista);

    platform::db::Connection &m_conexao;
    QString FModulo;
    QString FWindowsCert;
    std::unique_ptr<TConfiguracoesNFe> m_dados;
    std::unique_ptr<TConfiguracoes> m_conf;
    bool m_atualizando = false;
};

// A module's settings saved with another token certificate than they showed (`serieAnterior` -> `serie`)
// while its advanced settings are on: the certificate part of those settings follows the new serial, as
// the dialog writes it, without showing it (for every module when the certificate is shared). True when
// there was nothing to write or the write succeeded.
bool GravaCertificadoAlterado(platform::db::Connection &conexao, const QString &modulo,
                              const QString &serieAnterior, const QString &serie, bool configuracaoAvancada);

} // namespace tavil::fiscal
