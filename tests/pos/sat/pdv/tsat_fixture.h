#pragma once

// The store of the SAT tests: the recording tests' set-up on the test database, an emitter of Ceará,
// the station files naming the stand-in SAT library for the model "Emulador", the XML and program folders
// in a temporary folder, the document-archive service as a stand-in, every message recorded.

#include <memory>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "standins/https_standin.h"
#include "standins/sat/sat_standin.h"
#include "support/recording_message_hook.h"

namespace tavil::pos::sat::testes {

class TSatFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    platform::db::Connection &conexao();
    void executa(const QString &sql);
    QString valor(const QString &sql);
    QStringList linhas(const QString &sql);
    void parametro(const char *chave, const QString &valor);
    void estacao(const QString &secao, const QString &chave, const QString &valor);
    void empresa(const QString &secao, const QString &chave, const QString &valor);

    // A recorded CF-e sale of three items of 10,00 (cash 30,00) on register 1; its id.
    int gravaVenda();
    // The sale of the golden request: cash 10 with 5 of change, a credit card of the wallet brand, a debit
    // card of CIELO; CST 20 with half the base on item 1, fuel CFOP on item 2, MVA with CEST on item 3.
    int gravaVendaCompleta();
    // The next operating-status answers of the device (successful).
    void statusOk(int vezes = 1);
    // Waits for the uploads started; the archive's requests.
    void esperaEnvios();
    QString pastaXml() const { return dir.filePath(QStringLiteral("xml")); }
    QStringList mensagens() const;

    QTemporaryDir dir;
    test::SatStandin standin;
    test::HttpsStandIn arquivo;
    std::shared_ptr<test::RecordingMessageHook> hook;
};

QByteArray LeArquivo(const QString &caminho);

} // namespace tavil::pos::sat::testes
