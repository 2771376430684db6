#pragma once

#include <QDate>
#include <QStringList>
#include <QTime>

#include "backoffice/finance/bankfiles/cnab/perfis_cnab240.h"
#include "backoffice/finance/bankfiles/cnab/remessa_dados.h"

// One wallet's CNAB 240 file as its bank's path assembles it: the headers, each title's segments and the
// trailers, as lines of 240 characters (the run adds the line ends and writes them).
namespace tavil::backoffice::bankfiles {

class TRemessaCnab240
{
public:
    TRemessaCnab240(const TPerfilCnab240 &perfil, const TCarteiraRemessa &carteira,
                    const TEmitenteRemessa &emitente, const QDate &dataServidor, const QTime &horaServidor,
                    bool geraSegmentoS);

    // The file and batch headers.
    QStringList abre();
    // The records of a title and its payer; CodigoMovimento() then tells what they ask of the bank.
    QStringList titulo(const TTituloRemessa &titulo, const TSacadoRemessa &sacado);
    // The batch and file trailers.
    QStringList fecha();

    const QString &codigoMovimento() const { return m_estado.CodigoMovimento; }
    const TEstadoRemessa &estado() const { return m_estado; }
    const TPerfilCnab240 &perfil() const { return m_perfil; }

private:
    const TPerfilCnab240 &m_perfil;
    const TCarteiraRemessa &m_carteira;
    const TEmitenteRemessa &m_emitente;
    TEstadoRemessa m_estado;
};

} // namespace tavil::backoffice::bankfiles
