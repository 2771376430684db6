#pragma once

// A suite issuing the fixture sale against the tax-authority stand-in: one certificate and test authority
// per suite, a fresh stand-in and the sale prepared for each test (PreparaEmissaoNFe), the waits skipped.
#include <chrono>
#include <memory>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../../platform/xml/certificado_teste.h"
#include "emissao_teste.h"
#include "platform/core/program_folder.h"
#include "platform/core/sleeper.h"
#include "standins/sefaz_standin.h"
#include "standins/test_pki.h"
#include "support/test_database.h"

namespace tavil::testes {

class EmissaoNFeTeste : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pasta = new QTemporaryDir;
        s_cert = new CertificadoTeste(GeraCertificadoTeste(s_pasta->path()));
        s_pki = new test::TestPki;
    }
    static void TearDownTestSuite()
    {
        delete s_pki;
        delete s_cert;
        delete s_pasta;
    }

    void SetUp() override
    {
        sefaz = std::make_unique<test::SefazStandIn>(*s_pki, Schemas());
        ASSERT_TRUE(sefaz->isRunning());
        pasta = PreparaEmissaoNFe(test::TestDatabase::instance(), *s_cert, *s_pki, *sefaz, Schemas());
        anteriorSono = platform::setSleeper([](std::chrono::milliseconds) {});
    }
    void TearDown() override
    {
        platform::setSleeper(anteriorSono);
        platform::setProgramFolder(QString());
    }
    // The requests the stand-in took for a service whose path holds `servico`.
    int pedidos(const char *servico) const
    {
        int n = 0;
        for (const test::SefazRequest &r : sefaz->requests())
            if (r.service.contains(QLatin1String(servico)))
                ++n;
        return n;
    }
    static QString Schemas() { return QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4"); }

    static inline QTemporaryDir *s_pasta = nullptr;
    static inline CertificadoTeste *s_cert = nullptr;
    static inline test::TestPki *s_pki = nullptr;
    std::unique_ptr<test::SefazStandIn> sefaz;
    QString pasta;
    platform::Sleeper anteriorSono;
};

} // namespace tavil::testes
