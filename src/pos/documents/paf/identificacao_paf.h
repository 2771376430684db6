#pragma once

#include "pos/documents/paf/vendas_cpf_cnpj.h"

#include <QString>

namespace tavil::platform::db {
class Connection;
}

namespace tavil::pos {

// The name and version the PAF-NFC-e declares in its files (the Z3 line) and in its identification.
inline const QString kNomeComercialPAF = QStringLiteral("Tavil Pro");
inline const QString kVersaoPAF = QStringLiteral("1.0.0.0.0");

// The software house of the PAF files, from the installation settings' [PAF] section (SH_CNPJ, SH_IE,
// SH_IM, SH_NOME) of tavil.ini in `pasta` (empty: the program folder).
TSoftwareHousePAF LeSoftwareHousePAF(const QString &pasta = QString());

// What "Identificação do PAF-NFCe" shows: the developer, the program and the taxpayer using it.
struct TIdentificacaoPAF
{
    TSoftwareHousePAF Desenvolvedor;
    QString NomeComercial = kNomeComercialPAF;
    QString Versao = kVersaoPAF;
    QString Executavel;     // the running program's file name
    QString VersaoArquivo;  // the version stamped into it
    // The taxpayer: the emitter's first row (`TB_EMITENTE`); empty when there is none.
    QString RazaoSocial, NomeFantasia, CNPJ, IE, IM;
};

// The identification read from the emitter's row and the installation settings of `pasta`; the program's
// file name and version are the running program's.
TIdentificacaoPAF LeIdentificacaoPAF(platform::db::Connection &conexao, const QString &pasta = QString());

} // namespace tavil::pos
