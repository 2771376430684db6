#pragma once

#include <array>
#include <optional>

#include <QDate>
#include <QString>
#include <QTime>

#include "platform/core/currency.h"

// The rows a remittance file is written from (wallet, store, title, payer) and the state a run keeps for
// one wallet's file. The writers read these and return their lines; the run fills them from the database.
namespace tavil::backoffice::bankfiles {

// One configured boleto wallet with its bank account (the remittance window's wallet list).
struct TCarteiraRemessa
{
    int IdCtaCart = 0;
    QString CodBanco; // three digits: "001", "341", "748" ...
    QString Nome;     // bank name and account, as the window shows it
    QString Carteira; // the bank's wallet code ("17-019", "109", "1")
    QString TipoCart;
    QString Cnab;
    QString Agencia; // as typed, a check digit after "-"
    QString Conta;
    QString CodCedente;
    QString Convenio;
    QString CodTransmissao;
    QString TipoCobranca;
    int NumRemessa = 0;
    platform::Currency Juros;
    QString JurosTipo;
    platform::Currency Multa;
    std::optional<int> ProtestoDias;
    QString CodProtesto;
    QString CodOcorrencia;
    QString Aceite;
    QString Especie;
    std::array<QString, 5> LinhasInstrucao;
    int JuroMultaAposVcto = 0;
    int NegativarDias = 0;
};

// The store's own registration.
struct TEmitenteRemessa
{
    QString Nome;
    QString Cnpj;
};

// One boleto to send: of one receivable (IdCtarec) or of a group (IdRecagrupa).
struct TTituloRemessa
{
    QString NossoNum;
    int IdCtarec = 0;
    int IdRecagrupa = 0;
    QString Documento;
    QDate DtVencto;
    platform::Currency Valor;
    QDate DtEmissao;
    int IdCliente = 0;
    int IdStatus = 0; // 11: the bank is asked to write the boleto off
    QString InvTransmit;
};

// The payer of a title (the customer's row of V_CLIENTES).
struct TSacadoRemessa
{
    QString Nome;
    QString Cpf;
    QString Cnpj;
    QString CpfCnpj;
    QString EndTipo;
    QString EndLograd;
    QString EndNumero;
    QString EndComple;
    QString EndBairro;
    QString EndCep;
    QString Cidade;
    QString Uf;
};

// What a run keeps for one wallet's file: the server's date and time (read once), the counters, and the
// per-title codes the records carry.
struct TEstadoRemessa
{
    QDate DataServidor;
    QTime HoraServidor;
    bool GeraSegmentoS = true;
    QString TipoInscricaoEmpresa; // "2" for a 14-digit CNPJ, else "1"
    int ContadorArquivo = 0;      // records of the file so far
    int ContadorLote = 0;         // records of the batch so far
    int SequenciaDetalhe = 0;     // the last detail record of the batch (P, Q, R and S share it)
    int QuantidadeTitulos = 0;
    platform::Currency TotalLote;
    // Per title.
    QString CodigoMovimento = QStringLiteral("01"); // "01" entry, "02" write-off, "31" changed data
    QString TipoInscricaoSacado;
    QString DocumentoSacado;
    QString CampoMulta;                  // the fine in hundredths of a percent, 12 digits
    std::array<QString, 5> LinhasTitulo; // the instruction lines with the title's values

    void avancaContadores()
    {
        ++ContadorLote;
        ++ContadorArquivo;
        ++SequenciaDetalhe;
    }
};

} // namespace tavil::backoffice::bankfiles
