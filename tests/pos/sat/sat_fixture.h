#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "pos/sat/sat.h"
#include "standins/sat/sat_standin.h"

namespace tavil::pos::sat::testes {

// A SAT component on the stand-in library (the cdecl model, layout 0.08), its folders in a temporary
// folder, activation code "12345678", every log line kept.
class SatFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The log lines that contain the text.
    QStringList linhasCom(const QString &texto) const;
    QString pasta(const QString &nome) const { return dir.filePath(nome); }

    QTemporaryDir dir;
    test::SatStandin standin;
    QStringList log; // before the component: its destruction still logs
    TFscSAT sat;
};

QByteArray LeBytes(const QString &arquivo);
// The sale of three items of the documents' tests, as the point of sale sends it (layout 0.08).
void PreparaVenda(TFscSAT &sat);

} // namespace tavil::pos::sat::testes
