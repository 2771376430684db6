#pragma once

#include <QDialog>

#include "platform/net/http_client.h"

class QLabel;
class QLineEdit;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::zoop {

// "Maquininha Pravelo" account screen: the e-mail (`edEmail`), the masked password (`edSenha`, never
// stored), the masked read-only seller id (`edIdentificacao`) and key (`edChave`); "Buscar Informações"
// fetches and stores both from the maker's service, "Apagar Informações" empties them after a question,
// "ESC - Sair" and Esc store the e-mail and close. "Visualizar transações dos últimos 3 dias" opens the
// registered TfrmZoopListaTransacao (off while none is installed).
class TfrmZoopAdm : public QDialog
{
    Q_OBJECT
public:
    // `host`/`opcoes`: the authentication service (empty host: the installation's setting).
    TfrmZoopAdm(platform::db::Connection &conexao, QString host = QString(),
                platform::net::HttpClientOptions opcoes = {}, QWidget *parent = nullptr);

protected:
    void reject() override;

private:
    void buscar();
    void apagar();
    platform::db::Connection &m_conexao;
    QString m_host;
    platform::net::HttpClientOptions m_opcoes;
    QLineEdit *m_email, *m_senha, *m_identificacao, *m_chave;
    QLabel *m_aguarde;
};

} // namespace tavil::pos::zoop
