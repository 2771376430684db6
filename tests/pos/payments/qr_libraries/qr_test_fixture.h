/*
 * Gives a QR test surroundings of its own: SetUp() makes a scratch folder the program folder,
 * names the script and journal files in environment variables and sets what the image server
 * answers. A test then writes the library's answers with script(), takes its settings from
 * configMp() or configBc(), and can read the journal with chamadas(). The program folder and the
 * variables are process-wide, so TearDown() resets them before the next test.
 */
#pragma once

// The QR payment tests' common ground: a program folder of its own, the library stand-ins' script and
// journal, an HTTPS stand-in serving the QR images, and the settings pointing at them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/core/program_folder.h"
#include "pos/payments/qr_libraries/bancryp_qr.h"
#include "pos/payments/qr_libraries/mercado_pago_qr.h"
#include "standins/https_standin.h"
#include "support/test_database.h"

namespace tavil::test {

// Sixteen bytes are no complete picture, so a fixture whose dialog has to draw the image overrides
// imagemQr().
inline const QByteArray kPng = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");

// The path is resolved against the current directory: from the project root, "bancryp" gives the
// absolute path of tests/qr_libraries/libbancryp.so.
inline QString bibliotecaStandIn(const char *nome)
{
    return QFileInfo(QStringLiteral("tests/qr_libraries/lib%1.so").arg(QLatin1String(nome)))
        .absoluteFilePath();
}

// A program folder of its own, the stand-in's script and journal, and an HTTPS server for the QR images.
class QrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        platform::setProgramFolder(pasta.path());
        roteiro = pasta.filePath(QStringLiteral("roteiro.txt"));
        diario = pasta.filePath(QStringLiteral("diario.txt"));
        qputenv("TAVIL_QR_ROTEIRO", QFile::encodeName(roteiro));
        qputenv("TAVIL_QR_DIARIO", QFile::encodeName(diario));
        // imagemQr() runs once, here, and the handler keeps a copy; the call is virtual, so a
        // derived fixture's picture is the one served.
        imagens.setHandler([png = imagemQr()](const ReceivedRequest &r) {
            if (r.path == "/qr.png" || r.path == "/qrcode/qr-code")
                return HttpsStandIn::Answer{200, png, "image/png"};
            return HttpsStandIn::Answer{404, "nada", "text/plain"};
        });
    }
    // The bytes the image server answers with.
    virtual QByteArray imagemQr() const { return kPng; }
    void TearDown() override
    {
        qunsetenv("TAVIL_QR_ROTEIRO");
        qunsetenv("TAVIL_QR_DIARIO");
        platform::setProgramFolder(QString());
    }

    void script(const QStringList &linhas)
    {
        QFile f(roteiro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(QLatin1Char('\n')).toUtf8() + "\n");
    }
    // An empty name returns every line. With a name the bar is part of the match, so a function
    // whose name merely begins the same is left out; without a journal the list is empty.
    QStringList chamadas(const QString &funcao = QString()) const
    {
        QFile f(diario);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList r;
        for (const auto &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (funcao.isEmpty() || l.startsWith(funcao + QLatin1Char('|')))
                r << l;
        return r;
    }

    pos::qr::TConfigMercadoPago configMp(int homolog = 0)
    {
        pos::qr::TConfigMercadoPago c;
        c.tokenSandbox = QStringLiteral("TOKEN-SANDBOX");
        c.tokenProducao = QStringLiteral("TOKEN-PRODUCAO");
        c.homolog = homolog;
        c.biblioteca = bibliotecaStandIn("mercadopagoqr");
        c.http.caBundle = imagens.caBundle();
        return c;
    }
    pos::qr::TConfigBancryp configBc()
    {
        pos::qr::TConfigBancryp c;
        c.apiKey = QStringLiteral("d7b30c96-2e4f-4a85-9c1b-e68a05f2d7c4");
        c.secret = QStringLiteral("segredo");
        c.url = imagens.baseUrl();
        c.biblioteca = bibliotecaStandIn("bancryp");
        c.http.caBundle = imagens.caBundle();
        return c;
    }
    QString pontoNovo() const
    {
        return QStringLiteral("ImagemQR|{\"id\":\"P1\",\"user_id\":55,\"qr\":{\"image\":\"%1/qr.png\"}}")
            .arg(imagens.baseUrl());
    }

    platform::db::Connection &conexao() { return TestDatabase::instance().connection(); }

    QTemporaryDir pasta;
    QString roteiro, diario;
    HttpsStandIn imagens;
};

} // namespace tavil::test
