#pragma once

#include <QDialog>

class QLineEdit;

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos::qr {

// "Bancryp" settings: the welcome texts, the masked "SECRET" (`edSECRET`), the hidden API key (`edAPIKEY`)
// and "Confirmar", which stores both (GravaConfigBancryp) and switches payment form 13.
class TfrmConfigBancrypt : public QDialog
{
    Q_OBJECT
public:
    TfrmConfigBancrypt(platform::db::Connection &conexao, const QString &pasta = QString(),
                       QWidget *parent = nullptr);

private:
    void confirmar();
    platform::db::Connection &m_conexao;
    QString m_pasta;
    QLineEdit *m_secret;
    QLineEdit *m_apiKey;
};

} // namespace tavil::pos::qr
