#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gio/gio.h>

#include <vector>

// A settings-schema folder of the test's own, compiled from the schemas given, made the only
// place GIO looks for schemas, with GIO's in-memory store behind it. Made before anything of
// the process asks GIO for a schema: GIO looks them up once per process. No schemas at all
// leaves GIO none to find.
class PrivateSchemaFolder {
public:
    explicit PrivateSchemaFolder(const char* schemaList = nullptr)
    {
        qputenv("GSETTINGS_BACKEND", "memory");
        qputenv("XDG_DATA_DIRS", m_dir.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
        if (!schemaList) {
            qunsetenv("GSETTINGS_SCHEMA_DIR");
            return;
        }
        QFile schemas(m_dir.filePath(QStringLiteral("test.gschema.xml")));
        if (!schemas.open(QIODevice::WriteOnly)) {
            m_error = QStringLiteral("cannot write the schemas");
            return;
        }
        schemas.write(schemaList);
        schemas.close();
        QProcess compile;
        compile.start(QStringLiteral("glib-compile-schemas"), {m_dir.path()});
        if (!compile.waitForFinished() || compile.exitCode() != 0)
            m_error = QString::fromLocal8Bit(compile.readAllStandardError());
        qputenv("GSETTINGS_SCHEMA_DIR", m_dir.path().toLocal8Bit());
    }

    PrivateSchemaFolder(const PrivateSchemaFolder&) = delete;
    PrivateSchemaFolder& operator=(const PrivateSchemaFolder&) = delete;

    // Empty when the schemas compiled.
    const QString& error() const { return m_error; }

    static void bind(const char* schema, const char* key, std::vector<const char*> accelerators)
    {
        accelerators.push_back(nullptr);
        GSettings* settings = g_settings_new(schema);
        g_settings_set_strv(settings, key, accelerators.data());
        g_object_unref(settings);
    }

    static void reset(const char* schema, const std::vector<const char*>& keys)
    {
        GSettings* settings = g_settings_new(schema);
        for (const char* key : keys)
            g_settings_reset(settings, key);
        g_object_unref(settings);
    }

private:
    QTemporaryDir m_dir;
    QString m_error;
};
